#include "electrochem/SpeciesGroups.h"

namespace redox::electrochem
{

std::vector<std::vector<int>> SpeciesGroups(const Mechanism &m)
{
    const int s = int(m.species.size());
    std::vector<std::vector<int>> groups;
    // A species matters when the current depends on it: it takes part in a
    // transfer, or a step that depends on it changes one that matters. A
    // product that never comes back matters to nothing and is not followed.
    std::vector<bool> matters(s, false);
    for (const Mechanism::Transfer &t : m.transfers)
        matters[t.red] = matters[t.ox] = true;
    for (bool grew = true; grew;) {
        grew = false;
        for (const Mechanism::Step &st : m.steps) {
            const bool forwardMatters = matters[st.from] || matters[st.to] ||
                                        (st.partner >= 0 && matters[st.partner]);
            auto mark = [&](int k) {
                if (k >= 0 && !matters[k]) {
                    matters[k] = grew = true;
                }
            };
            if (st.forward > 0 && forwardMatters) {
                mark(st.from);
                mark(st.partner);
            }
            if (st.backward > 0 && (matters[st.from] || matters[st.to]))
                mark(st.to);
        }
    }
    // Species that react with each other in solution are solved together;
    // the rest each along its own tridiagonal line.
    std::vector<int> root(s);
    for (int k = 0; k < s; ++k)
        root[k] = k;
    auto find = [&](int k) {
        while (root[k] != k)
            k = root[k] = root[root[k]];
        return k;
    };
    auto join = [&](int a, int b) {
        if (a >= 0 && b >= 0 && matters[a] && matters[b])
            root[find(a)] = find(b);
    };
    for (const Mechanism::Step &st : m.steps) {
        join(st.from, st.to);
        join(st.from, st.partner);
    }
    for (int k = 0; k < s; ++k) {
        if (!matters[k])
            continue;
        std::vector<int> *group = nullptr;
        for (std::vector<int> &g : groups) {
            if (find(g.front()) == find(k))
                group = &g;
        }
        if (group)
            group->push_back(k);
        else
            groups.push_back({k});
    }
    return groups;
}

} // namespace redox::electrochem
