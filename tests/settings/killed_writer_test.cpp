// A Tavlo window killed while it saves its preferences (a crash, a kill -9,
// the session ending): killed while taking the lock, before writing, halfway
// through writing, between writing and renaming, just before renaming, and at
// random moments.
// After every kill the file parses and holds, for each key, the value from
// before or the new one, keys nobody wrote stay, and what the dead writer
// left behind (its lock file, a temporary file) does not stop the next one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "test_support.h"

namespace tavlo {
namespace {

constexpr int kKeys = 20;  // one save per key in each writer's run

QString key(int i) {
    return QStringLiteral("k%1").arg(i);
}

// How one run of the writer ended.
struct Outcome {
    bool killed = false;  // by SIGKILL, as planned
    int exitCode = -1;    // when it exited
    QString output;
};

class KilledWriter : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(_tmp.isValid());
        // Every key holds -1 before the first writer, beside a key this
        // program does not know.
        QJsonObject start{{"elsewhere", "kept"}};
        for (int i = 0; i < kKeys; ++i) start.insert(key(i), -1);
        testing::writeBytes(file(), QJsonDocument(start).toJson());
        _onDisk = start;
    }

    QString folder() const { return _tmp.filePath(QStringLiteral("Tavlo")); }
    QString file() const { return folder() + QStringLiteral("/preferences.json"); }

    // Runs the writer, saving `value` under every key, with `death` (the
    // writer's --die-at or --die-after-us arguments, or none).
    Outcome run(int value, const QStringList& death) {
        QProcess writer;
        writer.setProcessChannelMode(QProcess::MergedChannels);
        writer.start(QStringLiteral(TAVLO_PREFS_DYING_WRITER),
                     QStringList{folder(), QString::number(value), QString::number(kKeys)} + death);
        EXPECT_TRUE(writer.waitForFinished(120000)) << "the writer hung";
        Outcome outcome;
        outcome.output = QString::fromLocal8Bit(writer.readAll());
        if (writer.exitStatus() == QProcess::CrashExit) {
            outcome.killed = writer.exitCode() == SIGKILL;
            EXPECT_TRUE(outcome.killed) << "ended by signal " << writer.exitCode() << ":\n"
                                        << outcome.output.toStdString();
        } else {
            outcome.exitCode = writer.exitCode();
        }
        return outcome;
    }

    // Checks the file after a run that saved `value`: it parses, the unknown
    // key stayed, every key holds its value from before or `value`, and the
    // keys holding `value` are the first ones (the saves go one key after
    // another). Returns how many hold `value`; remembers the file.
    int checkFile(int value) {
        const QByteArray bytes = testing::readBytes(file());
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            ADD_FAILURE() << "the file does not parse (" << error.errorString().toStdString()
                          << "):\n" << bytes.toStdString();
            return -1;
        }
        const QJsonObject now = document.object();
        EXPECT_EQ(now.keys().join(u' ').toStdString(), _onDisk.keys().join(u' ').toStdString());
        EXPECT_EQ(show(now.value(QStringLiteral("elsewhere"))), "\"kept\"");
        int saved = 0;
        for (int i = 0; i < kKeys; ++i) {
            const QJsonValue v = now.value(key(i));
            const bool isNew = v == QJsonValue(value);
            EXPECT_TRUE(isNew || v == _onDisk.value(key(i)))
                << key(i).toStdString() << " holds " << show(v) << ", was "
                << show(_onDisk.value(key(i))) << ", written " << value;
            EXPECT_TRUE(!isNew || saved == i) << key(i).toStdString() << " saved out of order";
            if (isNew) ++saved;
        }
        // A broken file would have been moved aside by the next save.
        const QStringList damaged =
            QDir(folder()).entryList({QStringLiteral("*.damaged*")}, QDir::Files | QDir::Hidden);
        EXPECT_TRUE(damaged.isEmpty()) << damaged.join(u' ').toStdString();
        _onDisk = now;
        return saved;
    }

    // A value as JSON text: 5, "kept", null.
    static std::string show(const QJsonValue& v) {
        const QByteArray array = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
        return array.mid(1, array.size() - 2).toStdString();  // without "[" and "]"
    }

    // The folder's files with their sizes, for failure messages.
    std::string listing() const {
        std::string out;
        for (const QFileInfo& info :
             QDir(folder()).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
            out += "\n  " + info.fileName().toStdString() + " (" + std::to_string(info.size()) +
                   " bytes)";
        }
        return out;
    }

    bool lockLeftBehind() const {
        return QFileInfo::exists(file() + QStringLiteral(".lock"));
    }

    QTemporaryDir _tmp;
    QJsonObject _onDisk;
};

// Each point of a save, reached by the first save of a run and by a later
// one: the writer dies there, and the saves before it are on disk in full.
// The next run starts with whatever the dead one left behind.
TEST_F(KilledWriter, AtEachPointOfASaveTheFileHoldsOldOrNewValues) {
    struct Death {
        const char* point;
        int save;  // the save that dies, from 1
    };
    const Death deaths[] = {{"lock", 1},  {"lock", 6},       {"write", 1},      {"write", 6},
                            {"lock", 2},  {"half-write", 1}, {"half-write", 6}, {"sync", 1},
                            {"sync", 6},  {"rename", 1},     {"rename", 6},     {"half-write", 2},
                            {"lock", 20}, {"sync", 20}};
    int value = 0;
    int startsAfterALeftLock = 0;
    for (const Death& death : deaths) {
        ++value;
        SCOPED_TRACE(std::string("dying at ") + death.point + " of save " +
                     std::to_string(death.save));
        const bool lockLeft = lockLeftBehind();
        const Outcome outcome =
            run(value, {QStringLiteral("--die-at"),
                        QStringLiteral("%1:%2").arg(QLatin1String(death.point)).arg(death.save)});
        EXPECT_TRUE(outcome.killed) << "exit " << outcome.exitCode << ": "
                                    << outcome.output.toStdString() << "; in the folder:"
                                    << listing();
        // The saves before the one that died all got past the lock left over.
        EXPECT_EQ(checkFile(value), death.save - 1);
        if (HasFailure()) return;  // the later runs would start from a broken file
        if (lockLeft && death.save > 1) ++startsAfterALeftLock;
    }
    EXPECT_GT(startsAfterALeftLock, 0) << "no run started with a lock file left behind";

    const std::string before = listing();
    const Outcome last = run(++value, {});
    EXPECT_EQ(last.exitCode, 0) << last.output.toStdString() << "; in the folder before:" << before;
    EXPECT_EQ(checkFile(value), kKeys);
}

// Kills at random moments of a run. The moments are drawn from a seed,
// printed with every failure; TAVLO_KILL_SEED=N repeats a seed's moments (the
// machine's speed still moves them).
TEST_F(KilledWriter, AtRandomMomentsTheFileHoldsOldOrNewValues) {
    const char* seedText = std::getenv("TAVLO_KILL_SEED");
    const unsigned seed = seedText != nullptr ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10))
                                              : std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (TAVLO_KILL_SEED)");
    std::mt19937 random(seed);

    // How long a whole run's saves take here and now; the kills fall in
    // that span.
    int value = 1;
    const Outcome whole = run(value, {});
    ASSERT_EQ(whole.exitCode, 0) << whole.output.toStdString();
    ASSERT_EQ(checkFile(value), kKeys);
    const long long span = whole.output.section(u' ', 2, 2).toLongLong();
    ASSERT_GT(span, 0) << whole.output.toStdString();
    std::uniform_int_distribution<long long> moment(0, span);

    constexpr int kRuns = 30;
    int killedMidway = 0;
    for (int round = 0; round < kRuns; ++round) {
        ++value;
        const long long us = moment(random);
        SCOPED_TRACE("run " + std::to_string(round) + ", killed after " + std::to_string(us) +
                     " us");
        const Outcome outcome =
            run(value, {QStringLiteral("--die-after-us"), QString::number(us)});
        EXPECT_TRUE(outcome.killed || outcome.exitCode == 0)
            << "exit " << outcome.exitCode << ": " << outcome.output.toStdString()
            << "; in the folder:" << listing();
        const int saved = checkFile(value);
        if (!outcome.killed) {
            EXPECT_EQ(saved, kKeys);
        }
        if (HasFailure()) return;
        if (outcome.killed && saved < kKeys) ++killedMidway;
    }
    // Most kills should land inside a run; a few may come after its end.
    std::printf("%d of %d runs killed before their last save\n", killedMidway, kRuns);
    EXPECT_GE(killedMidway, kRuns / 4) << "too few kills landed inside a run";

    const std::string before = listing();
    const Outcome last = run(++value, {});
    EXPECT_EQ(last.exitCode, 0) << last.output.toStdString() << "; in the folder before:" << before;
    EXPECT_EQ(checkFile(value), kKeys);
}

}  // namespace
}  // namespace tavlo
