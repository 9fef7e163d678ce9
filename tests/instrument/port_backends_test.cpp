/*
 * Checks the backends that carry register traffic to a parallel port on Linux. A control byte
 * becomes ppdev operations, with the data lines turned to input only around a read. Port discovery
 * and problem texts come from a fake /proc/sys/dev/parport and /dev tree. PortDriver must be
 * opened, then given an address, and claims its port on a worker thread. PortSelector routes each
 * user choice to the driver, a simulator or a port that reads 0xFF. Direct I/O checks the address
 * against the kernel's I/O port listing before touching anything. FakeMachine builds the trees in
 * a temporary folder, and FakeKernel scripts the kernel through FakePortSystem.
 */
#include "instrument/DirectIoPort.h"
#include "instrument/DirectIoRange.h"
#include "instrument/ParportProbe.h"
#include "instrument/PortDriver.h"
#include "instrument/PortSelector.h"
#include "instrument/PpdevControl.h"
#include "instrument/RegisterBus.h"

#include "support/FakePortSystem.h"
#include "support/RecordingPort.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace redox {
namespace {

using Op = PpdevOp;

// PpdevOps holds a fixed array plus a count of used entries. Only the first count entries are
// copied, so unused slots never enter the comparison.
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
    // Bit 0x20 of the control byte asks for the data lines as inputs, and bit 0x10 is always
    // dropped before the write. Going to input, the direction op comes before the control write.
    // Coming back, the control write comes first, so the board is released before the port drives
    // the lines again. Without read mode, bit 0x20 is only stripped.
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
    // Tracks the direction the mapping last set, starting with outputs, and feeds it back in as
    // dataInput for the next byte.
    bool input = false;
    std::vector<bool> inputAfter;
    for (std::uint8_t control : cycle) {
        const PpdevOps ops = PpdevControlOps(control, input, true);
        for (int i = 0; i < ops.count; ++i)
            if (ops.ops[i].kind == Op::DataDirection)
                input = ops.ops[i].value != 0;
        inputAfter.push_back(input);
    }
    // Data lines are inputs only from read select through read strobe; the idle that ends the
    // cycle turns them back to outputs.
    EXPECT_EQ(inputAfter, (std::vector<bool>{false, false, true, true, false}));
}

// A fake /proc/sys/dev/parport and /dev in a temporary folder.
class FakeMachine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // proc/default mimics the kernel's non-port entry, which must not be counted as a port.
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("proc/default")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("dev")));
        env.procDir = root.filePath(QStringLiteral("proc"));
        env.devDir = root.filePath(QStringLiteral("dev"));
        // With direct I/O off, only the ppdev path is tried.
        env.directIo = false;
    }
    // Writes the base-addr text for parport n and, if asked, creates an ordinary file where its
    // device node would be.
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
    // Only the first number in base-addr is the base; 888, 632 and 1912 are 0x378, 0x278 and
    // 0x778. An unparsable entry is skipped rather than ending the search.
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

    // Pointing procDir at nothing leaves /dev as the only evidence. Any parportN node there
    // counts, here number 2.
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

    // A port listed by the kernel but lacking a node gets the hint to load ppdev. A node that can
    // be opened gives no problem. An unlisted address is named in four hex digits.
    EXPECT_EQ(PortProblem(888, env), dev0 + QStringLiteral(" is missing: load the ppdev module (modprobe ppdev)"));
    EXPECT_EQ(PortProblem(632, env), QString()) << "device can be opened";
    EXPECT_EQ(PortProblem(0xEC00, env), QStringLiteral("no parallel port at address 0xEC00"));
    EXPECT_EQ(PortProblem(0x3BC, env), QStringLiteral("no parallel port at address 0x03BC"));
}

TEST_F(FakeMachine, ProblemLineForDeviceWithoutAccess)
{
    // Permission bits do not stop root, so the check is skipped when running as root.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root opens any file";
    addParport(0, "888\n", true);
    const QString dev0 = ParportDevicePath(0, env);
    // Empty permissions leave the node existing but impossible to open.
    ASSERT_TRUE(QFile::setPermissions(dev0, QFile::Permissions()));
    EXPECT_EQ(PortProblem(888, env),
              dev0 + QStringLiteral(" exists but access is denied: add the user to the lp group"));
}

TEST_F(FakeMachine, DriverWithoutPortDropsWritesAndReadsIdleBus)
{
    PortDriver driver(env);
    // Open before any address fails. After Open, each setDataAddress tries the port and updates
    // lastError.
    EXPECT_FALSE(driver.Open());
    EXPECT_EQ(driver.lastError(), QStringLiteral("no port chosen"));
    driver.SetLPTReadMode();
    driver.setDataAddress(888);
    EXPECT_FALSE(driver.IsOpen());
    EXPECT_EQ(driver.lastError(), QStringLiteral("no parallel port at address 0x0378"));
    // With no port, the write goes nowhere and the read gives 0xFF, the idle-bus value.
    driver.write(888, 0x55);
    EXPECT_EQ(driver.read(888), 0xFF);

    driver.setDataAddress(632);
    EXPECT_EQ(driver.lastError(), QStringLiteral("no parallel port at address 0x0278"));
    // Closing twice is allowed.
    driver.Close();
    driver.Close();
    EXPECT_FALSE(driver.IsOpen());
}

TEST_F(FakeMachine, DriverRejectsDeviceThatIsNotAParallelPort)
{
    addParport(0, "888\n", true);   // a plain file where /dev/parport0 should be
    PortDriver driver(env);
    driver.Open();
    driver.setDataAddress(888);
    EXPECT_FALSE(driver.IsOpen());
    EXPECT_EQ(driver.lastError(),
              ParportDevicePath(0, env) + QStringLiteral(" is not a parallel port device"));
    // A rejected node behaves like no port at all: reads give 0xFF.
    EXPECT_EQ(driver.read(888), 0xFF);
}

TEST_F(FakeMachine, DriverRetriesWhenAddressChangesWhileOpen)
{
    PortDriver driver(env);
    // Before Open, an address is only stored.
    driver.setDataAddress(0xEC00);
    EXPECT_EQ(driver.lastError(), QStringLiteral("the port driver is not open"))
        << "nothing is tried before Open";
    driver.Open();
    EXPECT_EQ(driver.lastError(), QStringLiteral("no parallel port at address 0xEC00"));
    // After the port is added, setting the address again makes the driver try once more, now
    // failing at the missing-node stage.
    addParport(0, "888\n", false);
    driver.setDataAddress(888);
    EXPECT_EQ(driver.lastError().toStdString(), (ParportDevicePath(0, env)
                                      + QStringLiteral(" is missing: load the ppdev module (modprobe ppdev)")).toStdString());
}

TEST_F(FakeMachine, SelectorMapsChoicesToDriverOrSimulator)
{
    PortDriver driver(env);
    driver.Open();
    test::RecordingPort simulator;
    PortSelector selector(driver, &simulator);

    // Choosing a real port returns the driver and moves it to the chosen address. The choice's
    // status text is the driver's error, and the choice is marked unusable.
    EXPECT_EQ(&selector.select(Lpt3, 0xEC00), &driver);
    EXPECT_EQ(driver.dataAddress(), 0xEC00);
    EXPECT_EQ(selector.statusText(Lpt3), QStringLiteral("no parallel port at address 0xEC00"));
    EXPECT_FALSE(selector.usable(Lpt3));

    EXPECT_EQ(&selector.select(Simulator, kLpt1Address), &simulator);
    // Choosing the simulator leaves the driver's address untouched.
    EXPECT_EQ(driver.dataAddress(), 0xEC00) << "the simulator leaves the real port alone";
    EXPECT_EQ(selector.statusText(Simulator), QStringLiteral("Simulated instrument"));
    EXPECT_TRUE(selector.usable(Simulator));

    // With no simulator, choosing it yields a port that reads 0xFF, and the choice is unusable.
    selector.setSimulator(nullptr);
    PortIo &none = selector.select(Simulator, kLpt1Address);
    EXPECT_EQ(none.read(888), 0xFF);
    EXPECT_FALSE(selector.usable(Simulator));
}


// A claim finishes on a worker thread: give it a moment, never for ever.
template <typename Done> bool eventually(Done done)
{
    // Makes up to 500 tries 10 ms apart, about five seconds, then one last check.
    for (int i = 0; i < 500; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// The fake machine with a scripted kernel behind it: parport0 at 0x378
// with its ppdev node, direct I/O allowed.
class FakeKernel : public FakeMachine
{
protected:
    void SetUp() override
    {
        FakeMachine::SetUp();
        // The driver reaches the scripted kernel through env.system. ioportsPath names a file the
        // fake kernel serves from its files map, as the direct I/O test fills it.
        env.system = kernel;
        env.directIo = true;
        env.claimWaitMs = 20;
        env.ioportsPath = QStringLiteral("/fake/ioports");
    }
    // Clearing busy lets a claim still waiting on the worker thread complete.
    void TearDown() override { kernel->setBusy(false); }

    void withParport0() { addParport(0, "888\t1912\n", true); }

    std::shared_ptr<test::FakePortSystem> kernel = std::make_shared<test::FakePortSystem>();
};

TEST_F(FakeKernel, PortBusyWithAnotherProgramDoesNotFreezeAndIsTakenOnceFree)
{
    withParport0();
    kernel->setBusy(true);
    PortDriver driver(env);
    driver.Open();
    driver.setDataAddress(888);   // returns although the claim still waits

    EXPECT_FALSE(driver.IsOpen());
    EXPECT_EQ(driver.lastError(),
              ParportDevicePath(0, env) + QStringLiteral(": port in use by another program"));
    // Until the claim succeeds, writes are dropped rather than queued; only 0x22 later reaches the
    // kernel.
    driver.write(888, 0x11);
    EXPECT_TRUE(kernel->dataWritten().empty()) << "nothing reaches a port we do not hold";

    kernel->setBusy(false);
    // The claim completes by itself once the port is free, with no further call to the driver.
    ASSERT_TRUE(eventually([&] { return driver.IsOpen(); }));
    EXPECT_EQ(driver.lastError(), QString());
    driver.write(888, 0x22);
    EXPECT_EQ(kernel->dataWritten(), std::vector<std::uint8_t>{0x22});
    EXPECT_EQ(kernel->opens(), 1) << "one claim, however long it waited";
}

TEST_F(FakeKernel, BusyPortGivenUpMeanwhileIsHandedBackWhenTheClaimComes)
{
    withParport0();
    kernel->setBusy(true);
    PortDriver driver(env);
    test::RecordingPort simulator;
    PortSelector selector(driver, &simulator);
    driver.Open();
    // The claim starts for LPT1, then the choice moves to the simulator before the claim succeeds.
    selector.select(Lpt1, 888);
    selector.select(Simulator, kLpt1Address);

    kernel->setBusy(false);
    // When the claim finally arrives, it is released and the device closed, because the real port
    // is no longer chosen.
    ASSERT_TRUE(eventually([&] { return kernel->releases() == 1; }));
    EXPECT_TRUE(eventually([&] { return kernel->openFds() == 0; }));
    EXPECT_FALSE(driver.IsOpen());
}

TEST_F(FakeKernel, PortIsClaimedOnlyWhileARealPortIsChosen)
{
    withParport0();
    PortDriver driver(env);
    test::RecordingPort simulator;
    PortSelector selector(driver, &simulator);
    driver.Open();
    driver.SetLPTReadMode();
    // Open and SetLPTReadMode only prepare; nothing is opened until a real port is chosen.
    EXPECT_EQ(kernel->opens(), 0) << "start-up claims nothing by itself";

    selector.select(Lpt1, 888);
    EXPECT_TRUE(driver.IsOpen());
    EXPECT_EQ(kernel->claims(), 1);
    EXPECT_EQ(selector.statusText(Lpt1),
              QStringLiteral("Port 0x0378 through ") + ParportDevicePath(0, env));

    // Moving to the simulator releases the claim and closes the device.
    selector.select(Simulator, kLpt1Address);
    EXPECT_EQ(kernel->releases(), 1);
    EXPECT_EQ(kernel->openFds(), 0);
    EXPECT_FALSE(driver.IsOpen());

    selector.select(Lpt1, 888);
    EXPECT_EQ(kernel->claims(), 2) << "choosing the port again claims it again";
}

TEST_F(FakeKernel, OneWayPortIsNamedWithTheBiosSetting)
{
    withParport0();
    struct Case {
        const char *name;
        unsigned int modes;
        bool queryFails;
        bool warned;
    };
    // A port reporting SPP without TRISTATE cannot read and gets a warning. If the mode query
    // itself fails, no warning is raised.
    for (const Case &c : std::vector<Case>{
             {"SPP only", PARPORT_MODE_PCSPP, false, true},
             {"bidirectional", PARPORT_MODE_PCSPP | PARPORT_MODE_TRISTATE, false, false},
             {"EPP and ECP ports can turn", PARPORT_MODE_PCSPP | PARPORT_MODE_TRISTATE
                                                | PARPORT_MODE_EPP | PARPORT_MODE_ECP, false, false},
             {"kernel without the query", PARPORT_MODE_PCSPP, true, false}}) {
        kernel->modes = c.modes;
        kernel->modesQueryFails = c.queryFails;
        PortDriver driver(env);
        PortSelector selector(driver);
        driver.Open();
        selector.select(Lpt1, 888);
        ASSERT_TRUE(driver.IsOpen()) << c.name;
        // problem() holds the warning text, which statusText appends to the port line.
        EXPECT_EQ(!selector.problem(Lpt1).isEmpty(), c.warned) << c.name;
        if (c.warned) {
            EXPECT_EQ(selector.statusText(Lpt1),
                      QStringLiteral("Port 0x0378 through ") + ParportDevicePath(0, env)
                          + QStringLiteral(": the port cannot read (one-way SPP mode): set it to "
                                           "bidirectional, PS/2 or EPP mode in the BIOS"));
        }
    }
}

TEST(DirectIoRange, KernelListingOrStandardBaseOnly)
{
    const QByteArray ioports = "0000-0cf7 : PCI Bus 0000:00\n"
                               "  0070-0077 : rtc0\n"
                               "  0378-037a : parport0\n"
                               "  0778-077a : parport0\n"
                               "0cf8-0cff : PCI conf1\n"
                               "d000-dfff : PCI Bus 0000:03\n"
                               "  d010-d017 : parport1\n"
                               "  d400-d402 : 0000:03:00.0\n";
    // Only lines naming a parport count, at any indent, and ranges are inclusive. A zeroed range,
    // as seen without root, yields nothing.
    const std::vector<IoRange> listed = ParallelPortRanges(ioports);
    EXPECT_EQ(listed, (std::vector<IoRange>{{0x378, 0x37A}, {0x778, 0x77A}, {0xD010, 0xD017}}));
    EXPECT_TRUE(ParallelPortRanges("0000-0000 : parport0\n").empty())
        << "what a user without root sees says nothing";

    struct Case {
        const char *name;
        std::uint16_t first;
        int count;
        bool allowed;
    };
    for (const Case &c : std::vector<Case>{
             {"LPT1", 0x378, 3, true},
             {"LPT2 unlisted standard base", 0x278, 3, true},
             {"old monochrome-card port", 0x3BC, 3, true},
             {"ECR of a standard base", 0x77A, 1, true},
             {"listed card", 0xD010, 3, true},
             {"card's last registers spill past its range", 0xD016, 3, false},
             {"another card's range", 0xD400, 3, false},
             {"half-typed 60416", 0x1799, 3, false},
             {"control register on the chipset reset port", 0xCF7, 3, false},
             {"default LPT3 address, not listed", 0xEC00, 3, false},
             {"interrupt controller", 0x0020, 3, false}}) {
        // Every register from first to first + count - 1 must lie inside one listed range or
        // belong to a standard base (0x378, 0x278 or 0x3BC). The ECR register 0x77A of base 0x378
        // is also allowed. For example, 0xD016 with 3 registers reaches 0xD018, past 0xD017, and
        // 0xCF7 with 3 registers reaches 0xCF9.
        EXPECT_EQ(DirectIoAllowed(c.first, c.count, listed), c.allowed) << c.name;
    }
}

TEST_F(FakeKernel, DirectIoRefusesAnAddressTheKernelDoesNotListWithoutTouchingIt)
{
    // The fake kernel serves this single-line listing at env.ioportsPath.
    kernel->files[env.ioportsPath] = "  d010-d017 : parport1\n";
    for (const std::uint16_t address : {std::uint16_t{0x1799}, std::uint16_t{0xCF7}}) {
        DirectIoPort port(kernel, address, env.ioportsPath);
        QString error;
        EXPECT_FALSE(port.open(&error));
        EXPECT_EQ(error, QStringLiteral("no parallel port at address %1: direct I/O is refused "
                                        "where the kernel lists none (/fake/ioports)")
                             .arg(HexAddress(address)));
        // A refused port still accepts calls: the write goes nowhere and the read gives 0xFF.
        port.write(address + 2, 0x0C);
        EXPECT_EQ(port.read(address), 0xFF);
    }
    // The refusal happens before any ioperm request is made.
    EXPECT_TRUE(kernel->iopermAsked().empty());
    EXPECT_TRUE(kernel->reg(0xCF9) == 0) << "the reset port was never written";

    DirectIoPort listed(kernel, 0xD010, env.ioportsPath);
    // An address inside a listed range opens.
    EXPECT_TRUE(listed.open(nullptr));
}

TEST_F(FakeKernel, DirectIoErrorNamesWhatReallyFailed)
{
    struct Case {
        const char *name;
        int error;
        bool capable;
        const char *text;
    };
    // The ioperm error and whether the process holds the capability together pick the message.
    // ENOSYS means the kernel has no port I/O. EPERM means lockdown when the process is capable
    // and missing rights otherwise. Any other error gives its system text.
    for (const Case &c : std::vector<Case>{
             {"kernel without port I/O", -ENOSYS, true,
              "direct I/O at 0x0378 failed: this kernel has no I/O port support"},
             {"root under lockdown", -EPERM, true,
              "direct I/O at 0x0378 is locked out by the kernel (kernel lockdown, as under "
              "Secure Boot)"},
             {"ordinary user", -EPERM, false, "direct I/O at 0x0378 needs root rights (CAP_SYS_RAWIO)"},
             {"something else", -EINVAL, true, "direct I/O at 0x0378 failed: Invalid argument"}}) {
        kernel->iopermError = c.error;
        kernel->capable = c.capable;
        PortDriver driver(env);   // no parport in /proc: direct I/O is tried
        driver.Open();
        driver.setDataAddress(0x378);
        EXPECT_FALSE(driver.IsOpen()) << c.name;
        EXPECT_EQ(driver.lastError(), QString::fromUtf8(c.text)) << c.name;
    }
}

TEST_F(FakeKernel, DirectIoPutsAnEcpPortInPs2ModeAndNamesAOneWayPort)
{
    struct Case {
        const char *name;
        std::optional<std::uint8_t> ecr;
        bool tristate;
        std::optional<std::uint8_t> ecrAfter;
        bool warned;
    };
    // An ECP port's register is rewritten to 0x35 whatever mode it was in. Ports without one are
    // left alone. Only a port that cannot tristate its data lines gets a warning.
    for (const Case &c : std::vector<Case>{
             {"ECP port left in SPP mode", 0x15, true, 0x35, false},
             {"ECP port already in ECP mode", 0x75, true, 0x35, false},
             {"plain bidirectional port", std::nullopt, true, std::nullopt, false},
             {"plain one-way port", std::nullopt, false, std::nullopt, true}}) {
        kernel->ecr = c.ecr;
        kernel->tristate = c.tristate;
        DirectIoPort port(kernel, 0x378, env.ioportsPath);
        ASSERT_TRUE(port.open(nullptr)) << c.name;
        EXPECT_EQ(kernel->ecr, c.ecrAfter) << c.name;
        EXPECT_EQ(port.warning().isEmpty(), !c.warned) << c.name;
        EXPECT_EQ(kernel->reg(0x37A), 0x0C) << c.name << ": control lines left idle";
    }
}

} // namespace
} // namespace redox
