#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace redox
{

// Which of the programs running at the same time on this machine this one
// is: 1 for the first, 2 for one started while the first runs, and so on.
// Each number is a lock file in `folder` held while the program runs; the
// number comes free when its program ends, also by a crash (the lock of a
// process that no longer runs is taken over).
class InstanceNumber
{
  public:
    explicit InstanceNumber(const QString &folder);
    ~InstanceNumber();
    InstanceNumber(const InstanceNumber &) = delete;
    InstanceNumber &operator=(const InstanceNumber &) = delete;

    // 0 when no lock could be had (a folder that cannot be written): the
    // program then runs as if it were the only one.
    int Number() const { return number_; }

    // The most programs told apart; a hundredth shares the last number.
    static constexpr int Most = 99;

  private:
    std::unique_ptr<QLockFile> lock_;
    int number_ = 0;
};

// The folder for the locks: the user's runtime folder, shared by every
// program the user starts.
QString InstanceLockDir();

} // namespace redox
