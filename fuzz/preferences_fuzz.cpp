// Fuzz target tavlo_fuzz_preferences: the input bytes become the content of
// the preferences file, which is read and then written once. Reading must
// classify every content without crashing; a write must keep a damaged file
// aside byte for byte before replacing it, keep the keys of a good file, and
// leave a file that reads back with the written value.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "settings/preferences_file.h"

namespace {

using tavlo::PreferencesFileStatus;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "preferences check failed: %s\n", what);
    std::abort();
}

void require(bool ok, const char* what) {
    if (!ok) fail(what);
}

// One folder for the whole run, emptied before every input. It lives under
// $TMPDIR when set (the fuzz script points that at a memory file system).
const QString& folder() {
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tavlo-fuzz-prefs-XXXXXX"));
    if (!dir.isValid()) fail("no temporary folder");
    static const QString path = dir.path();
    return path;
}

void emptyFolder(const QString& path) {
    QDir dir(path);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        dir.remove(name);
    }
}

// The parser is in Qt, which is not instrumented, so libFuzzer would see one
// path for every content. These counters (libFuzzer's extra-counters section)
// report the shape of what was read instead: the status, the number of keys
// and the JSON type of each setting's key, so inputs that load other shapes
// count as new coverage.
__attribute__((section("__libfuzzer_extra_counters"))) std::uint8_t gShapeCounters[2 + 16 + 5 * 8];

void noteShape(const tavlo::PreferencesFileContents& read) {
    static const std::array<QString, 5> kKeys{
        QStringLiteral("themeMode"), QStringLiteral("decimalPlaces"),
        QStringLiteral("thousandsSep"), QStringLiteral("hapticEnabled"),
        QStringLiteral("undoLimit")};
    const bool loaded = read.status == PreferencesFileStatus::Loaded;
    ++gShapeCounters[loaded ? 1 : 0];
    if (!loaded) return;
    ++gShapeCounters[2 + std::min<qsizetype>(read.values.size(), 15)];
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
        const QJsonValue value = read.values.value(kKeys[k]);
        // Type 0..6 from Null to Undefined; 7 marks a number that is not an integer.
        int type = 0;
        switch (value.type()) {
            case QJsonValue::Null:
                type = 0;
                break;
            case QJsonValue::Bool:
                type = 1;
                break;
            case QJsonValue::Double:
                type = value.toInteger(0) != value.toInteger(1) ? 7 : 2;
                break;
            case QJsonValue::String:
                type = 3;
                break;
            case QJsonValue::Array:
                type = 4;
                break;
            case QJsonValue::Object:
                type = 5;
                break;
            case QJsonValue::Undefined:
                type = 6;
                break;
        }
        ++gShapeCounters[2 + 16 + k * 8 + type];
    }
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail("cannot read back a file");
    return file.readAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString& dirPath = folder();
    emptyFolder(dirPath);
    tavlo::PreferencesFile writer(dirPath);
    const QByteArray original(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(writer.path());
        if (!file.open(QIODevice::WriteOnly) || file.write(original) != original.size()) {
            fail("cannot write the input file");
        }
    }

    const tavlo::PreferencesFileContents read = tavlo::readPreferencesFile(writer.path());
    noteShape(read);
    const bool loaded = read.status == PreferencesFileStatus::Loaded;
    require(loaded || read.status == PreferencesFileStatus::Damaged, "neither loaded nor damaged");
    require(loaded || read.values.isEmpty(), "a damaged file gave values");
    require(!original.isEmpty() || !loaded, "an empty file loaded");

    require(writer.write(QStringLiteral("undoLimit"), QJsonValue(qint64{5})), "write failed");

    const QString aside = writer.path() + QStringLiteral(".damaged");
    if (loaded) {
        require(!QFile::exists(aside), "a good file was moved aside");
    } else {
        require(QFile::exists(aside), "a damaged file was not kept aside");
        require(readAll(aside) == original, "the kept-aside file differs from the original");
    }

    const tavlo::PreferencesFileContents after = tavlo::readPreferencesFile(writer.path());
    require(after.status == PreferencesFileStatus::Loaded, "the written file does not load");
    require(after.values.value(QStringLiteral("undoLimit")) == QJsonValue(qint64{5}),
            "the written value did not read back");
    QJsonObject expected = read.values;
    expected.insert(QStringLiteral("undoLimit"), QJsonValue(qint64{5}));
    // Compared as the program sees them, in their JSON text, and as Qt reads
    // the text that was written: Qt's parser drops a U+FEFF that begins a
    // string, so a value starting with two of them reads back shorter from
    // any text Qt writes. The rewrite must change nothing beyond that.
    const QByteArray written = QJsonDocument(expected).toJson();
    require(QJsonDocument(after.values).toJson() ==
                QJsonDocument(QJsonDocument::fromJson(written).object()).toJson(),
            "other keys of the file changed");
    return 0;
}
