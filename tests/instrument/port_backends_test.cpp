#include "instrument/DirectIoPort.h"
#include "instrument/ParportProbe.h"
#include "instrument/PortDriver.h"
#include "instrument/PortSelector.h"
#include "instrument/PpdevControl.h"
#include "instrument/RegisterBus.h"

#include "support/RecordingPort.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

namespace redox {
namespace {

using Op = PpdevOp;

std::vector<Op> opsOf(const PpdevOps &ops)
{
    return {ops.ops.begin(), ops.ops.begin() + ops.count};
}

TEST(PpdevControl, ControlByteBecomesLinesAndDirection)
{
    struct Case {
        const char *name;
        std::uint8_t control;
        bool dataInput;
        bool readMode;
        std::vector<Op> ops;
    };
    const std::vector<Case> cases = {
        {"idle", 0x0C, false, true, {{Op::WriteControl, 0x0C}}},
        {"select", 0x04, false, true, {{Op::WriteControl, 0x04}}},
        {"write strobe", 0x08, false, true, {{Op::WriteControl, 0x08}}},
        {"read select turns lines to input first", 0x2E, false, true,
         {{Op::DataDirection, 1}, {Op::WriteControl, 0x0E}}},
        {"read strobe while input", 0x2A, true, true, {{Op::WriteControl, 0x0A}}},
        {"idle after read releases board, then output", 0x0C, true, true,
         {{Op::WriteControl, 0x0C}, {Op::DataDirection, 0}}},
        {"without read mode the lines stay outputs", 0x2E, false, false,
         {{Op::WriteControl, 0x0E}}},
        {"interrupt-enable bit is not ppdev's to set", 0x1C, false, true,
         {{Op::WriteControl, 0x0C}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(opsOf(PpdevControlOps(c.control, c.dataInput, c.readMode)), c.ops) << c.name;
}

// Feeds a whole read cycle's control bytes through the mapping and checks
// that the data lines are inputs exactly while the board drives them.
TEST(PpdevControl, ReadCycleHasDataLinesInputOnlyAroundTheRead)
{
    const std::uint8_t cycle[] = {RegisterBus::kSelect, RegisterBus::kIdle,
                                  RegisterBus::kReadSelect, RegisterBus::kReadStrobe,
                                  RegisterBus::kIdle};
    bool input = false;
    std::vector<bool> inputAfter;
    for (std::uint8_t control : cycle) {
        const PpdevOps ops = PpdevControlOps(control, input, true);
        for (int i = 0; i < ops.count; ++i)
            if (ops.ops[i].kind == Op::DataDirection)
                input = ops.ops[i].value != 0;
        inputAfter.push_back(input);
    }
    EXPECT_EQ(inputAfter, (std::vector<bool>{false, false, true, true, false}));
}

// A fake /proc/sys/dev/parport and /dev in a temporary folder.
class FakeMachine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("proc/default")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("dev")));
        env.procDir = root.filePath(QStringLiteral("proc"));
        env.devDir = root.filePath(QStringLiteral("dev"));
        env.directIo = false;
    }
    void addParport(int n, const QByteArray &baseAddr, bool withDevice)
    {
        const QString dir = env.procDir + QStringLiteral("/parport%1").arg(n);
        ASSERT_TRUE(QDir().mkpath(dir));
        QFile f(dir + QStringLiteral("/base-addr"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(baseAddr);
        if (withDevice) {
            QFile dev(ParportDevicePath(n, env));
            ASSERT_TRUE(dev.open(QIODevice::WriteOnly));
        }
    }

    QTemporaryDir root;
    PortEnvironment env;
};

TEST_F(FakeMachine, FindsParportByFirstNumberOfBaseAddress)
{
    addParport(0, "888\t1912\n", false);
    addParport(1, "632\t-1\n", false);
    addParport(3, "garbage\n", false);
    EXPECT_EQ(FindParportByBase(888, env), 0);
    EXPECT_EQ(FindParportByBase(632, env), 1);
    EXPECT_EQ(FindParportByBase(1912, env), std::nullopt) << "second number is the ECR base";
    EXPECT_EQ(FindParportByBase(60416, env), std::nullopt);
}

TEST_F(FakeMachine, HasParallelPortWhenKernelOrDeviceShowsOne)
{
    EXPECT_FALSE(MachineHasParallelPort(env)) << "'default' is not a port";
    addParport(0, "888\n", false);
    EXPECT_TRUE(MachineHasParallelPort(env));

    PortEnvironment devOnly = env;
    devOnly.procDir = root.filePath(QStringLiteral("nowhere"));
    EXPECT_FALSE(MachineHasParallelPort(devOnly));
    QFile dev(ParportDevicePath(2, env));
    ASSERT_TRUE(dev.open(QIODevice::WriteOnly));
    EXPECT_TRUE(MachineHasParallelPort(devOnly));
}

TEST_F(FakeMachine, ProblemLineNamesTheCause)
{
    addParport(0, "888\t1912\n", false);
    addParport(1, "632\n", true);
    const QString dev0 = ParportDevicePath(0, env);

    EXPECT_EQ(PortProblem(888, env), dev0 + QStringLiteral(" is missing: load the ppdev module (modprobe ppdev)"));
    EXPECT_EQ(PortProblem(632, env), QString()) << "device can be opened";
    EXPECT_EQ(PortProblem(0xEC00, env), QStringLiteral("no parallel port at address 0xEC00"));
    EXPECT_EQ(PortProblem(0x3BC, env), QStringLiteral("no parallel port at address 0x03BC"));
}

TEST_F(FakeMachine, ProblemLineForDeviceWithoutAccess)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root opens any file";
    addParport(0, "888\n", true);
    const QString dev0 = ParportDevicePath(0, env);
    ASSERT_TRUE(QFile::setPermissions(dev0, QFile::Permissions()));
    EXPECT_EQ(PortProblem(888, env),
              dev0 + QStringLiteral(" exists but access is denied: add the user to the lp group"));
}

TEST_F(FakeMachine, DriverWithoutPortDropsWritesAndReadsIdleBus)
{
    PortDriver driver(env);
    EXPECT_FALSE(driver.Open());
    driver.SetLPTReadMode();
    EXPECT_FALSE(driver.IsOpen());
    EXPECT_EQ(driver.lastError(), QStringLiteral("no parallel port at address 0x0378"));
    driver.write(888, 0x55);
    EXPECT_EQ(driver.read(888), 0xFF);

    driver.setDataAddress(632);
    EXPECT_EQ(driver.lastError(), QStringLiteral("no parallel port at address 0x0278"));
    driver.Close();
    driver.Close();
    EXPECT_FALSE(driver.IsOpen());
}

TEST_F(FakeMachine, DriverRejectsDeviceThatIsNotAParallelPort)
{
    addParport(0, "888\n", true);   // a plain file where /dev/parport0 should be
    PortDriver driver(env);
    EXPECT_FALSE(driver.Open());
    EXPECT_EQ(driver.lastError(),
              ParportDevicePath(0, env) + QStringLiteral(" is not a parallel port device"));
    EXPECT_EQ(driver.read(888), 0xFF);
}

TEST_F(FakeMachine, DriverRetriesWhenAddressChangesWhileOpen)
{
    PortDriver driver(env);
    driver.setDataAddress(0xEC00);
    EXPECT_EQ(driver.lastError(), QStringLiteral("the port driver is not open"))
        << "nothing is tried before Open";
    driver.Open();
    EXPECT_EQ(driver.lastError(), QStringLiteral("no parallel port at address 0xEC00"));
    addParport(0, "888\n", false);
    driver.setDataAddress(888);
    EXPECT_EQ(driver.lastError().toStdString(), (ParportDevicePath(0, env)
                                      + QStringLiteral(" is missing: load the ppdev module (modprobe ppdev)")).toStdString());
}

TEST(DirectIo, RefusesSystemBoardAddressesWithoutTouchingThem)
{
    struct Case {
        std::uint16_t address;
        bool allowed;
    };
    for (const Case &c : std::vector<Case>{
             {0x0000, false}, {0x0060, false}, {0x00FF, false}, {0x0100, true},
             {0x0378, true}, {0xEC00, true}, {0xFFFD, true}, {0xFFFE, false}, {0xFFFF, false}}) {
        EXPECT_EQ(DirectIoAddressAllowed(c.address), c.allowed) << c.address;
    }
    DirectIoPort dma(0x0000);
    QString error;
    EXPECT_FALSE(dma.open(&error));
    EXPECT_EQ(error, QStringLiteral("no parallel port at address 0x0000"));
    EXPECT_EQ(dma.read(0x0000), 0xFF);
}

TEST_F(FakeMachine, SelectorMapsChoicesToDriverOrSimulator)
{
    PortDriver driver(env);
    driver.Open();
    test::RecordingPort simulator;
    PortSelector selector(driver, &simulator);

    EXPECT_EQ(&selector.select(Lpt3, 0xEC00), &driver);
    EXPECT_EQ(driver.dataAddress(), 0xEC00);
    EXPECT_EQ(selector.statusText(Lpt3), QStringLiteral("no parallel port at address 0xEC00"));
    EXPECT_FALSE(selector.usable(Lpt3));

    EXPECT_EQ(&selector.select(Simulator, kLpt1Address), &simulator);
    EXPECT_EQ(driver.dataAddress(), 0xEC00) << "the simulator leaves the real port alone";
    EXPECT_EQ(selector.statusText(Simulator), QStringLiteral("Simulated instrument"));
    EXPECT_TRUE(selector.usable(Simulator));

    selector.setSimulator(nullptr);
    PortIo &none = selector.select(Simulator, kLpt1Address);
    EXPECT_EQ(none.read(888), 0xFF);
    EXPECT_FALSE(selector.usable(Simulator));
}

} // namespace
} // namespace redox
