#include "SimulatedFile.h"

#include "fit/CellModel.h"

#include <cmath>

namespace redox::fit
{
namespace
{

using testing::QuietRedoxCell;
using testing::RequestForFile;
using testing::SimulatedFile;

struct ModelCase {
    const char *name;
    const char *formalPotential, *rateConstant, *alpha, *resistance, *doubleLayer;
    const char *sweepSpeed, *preTime;
};

// Without noise the file holds the mean of readings each rounded to a whole
// converter count, and the boards' readings jitter by a few microseconds
// where the timer's re-read after a carry costs extra bus cycles; together
// they leave model and file about a count apart at worst. A model that
// missed a reading's timing, the ohmic drop or the charging current would
// be tens to hundreds of counts off.
TEST(CellModel, ReproducesTheSimulatedDataFileForTheSameCell)
{
    const ModelCase cases[] = {
        {"reversible", "400", "1", "0.5", "100", "20", "100", "0"},
        {"slow electron transfer", "350", "0.005", "0.35", "100", "20", "100", "0"},
        {"large ohmic drop", "420", "0.02", "0.6", "2000", "40", "200", "0"},
        {"with preelectrolysis", "400", "0.05", "0.5", "300", "20", "50", "2"},
    };
    for (const ModelCase &c : cases) {
        SCOPED_TRACE(c.name);
        MainSettings settings;
        settings.SweepSpeed = QLatin1String(c.sweepSpeed);
        settings.PreTime = QLatin1String(c.preTime);
        settings.PrePot = QStringLiteral("-50");
        sim::SimulatorSettings simulator = QuietRedoxCell(0);
        simulator.redox.formalPotential = QLatin1String(c.formalPotential);
        simulator.redox.rateConstant = QLatin1String(c.rateConstant);
        simulator.redox.transferCoefficient = QLatin1String(c.alpha);
        simulator.redox.resistance = QLatin1String(c.resistance);
        simulator.redox.doubleLayer = QLatin1String(c.doubleLayer);
        const auto file = SimulatedFile(settings, simulator);
        ASSERT_TRUE(file);
        const FitRequest request = RequestForFile(*file);
        ASSERT_GT(request.measured.size(), 2000u);

        std::vector<double> model;
        CellModel(request.sampling).evaluate(simulator.redox.parameters(), model);
        ASSERT_EQ(model.size(), request.measured.size());
        // One count of the current range the run chose for +-100 uA.
        const double count = 5e-8;
        double worst = 0, sumSquares = 0;
        for (std::size_t k = std::size_t(request.firstPoint); k < model.size(); ++k) {
            const double d = model[k] - request.measured[k];
            worst = std::max(worst, std::abs(d));
            sumSquares += d * d;
        }
        const double rms = std::sqrt(sumSquares / double(model.size() - 1));
        EXPECT_LT(worst, 1.2 * count);
        EXPECT_LT(rms, 0.4 * count);
    }
}

} // namespace
} // namespace redox::fit
