// The painted nodes' image path: with any scene graph but the software one,
// the keys and the stack rows are painted into images shown as textures.
// Run twice: with the software scene graph (the program's) it keeps what the
// window shows in each scene as a reference in TAVLO_IMAGE_PATH_DIR; with
// OpenGL (QT_QUICK_BACKEND=rhi under Xvfb) the same scenes must show the
// same pixels, up to the rounding of the blending, and the keypad must read
// as the keypad, key by key.
#include <QDir>
#include <QJsonObject>
#include <QSGRendererInterface>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "tests/ui/painted_keys.h"
#include "tests/ui/ui_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

// The most a channel may differ between the two paths: a texture blended
// over the window rounds once more than painting straight into it (seen: 1,
// on the translucent shadow rows only, 192 to 768 pixels a scene).
constexpr int kRounding = 1;

QString referencePath(const QString& scene) {
    return QDir(qEnvironmentVariable("TAVLO_IMAGE_PATH_DIR")).filePath(scene + ".png");
}

// The pixels of `drawn` that differ from `reference` by more than the
// rounding, the first few of them described.
QStringList differences(const QImage& drawn, const QImage& reference) {
    QStringList out;
    int count = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y), b = reference.pixel(x, y);
            const int most = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                       std::abs(qBlue(a) - qBlue(b))});
            if (most <= kRounding) continue;
            if (++count <= 10) {
                out << QStringLiteral("%1,%2: %3, reference %4").arg(x).arg(y).arg(hex(a), hex(b));
            }
        }
    }
    if (count > 10) out << QStringLiteral("... %1 pixels in all").arg(count);
    return out;
}

}  // namespace

class ImagePathTest : public QObject {
    Q_OBJECT

  private slots:
    void sameAsTheSoftwarePath_data();
    void sameAsTheSoftwarePath();
};

void ImagePathTest::sameAsTheSoftwarePath_data() {
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QStringList>("presses");
    QTest::newRow("dark_fresh") << "dark" << QStringList{};
    // Values on every line, one shrunk and one cut; memory and store mode.
    QStringList typed = QStringLiteral("9876543210").repeated(5).split(QString(), Qt::SkipEmptyParts);
    QTest::newRow("light_store_mode")
        << "light"
        << (QStringList{"2", "ENTER", "3", QString::fromUtf8("÷"), "5", "ENTER", "STO", "M2", "1",
                        "ENTER", "STO"} +
            typed);
}

void ImagePathTest::sameAsTheSoftwarePath() {
    QFETCH(QString, theme);
    QFETCH(QStringList, presses);
    QVERIFY2(qEnvironmentVariableIsSet("TAVLO_IMAGE_PATH_DIR"), "TAVLO_IMAGE_PATH_DIR is not set");
    TavloWindow w(QJsonObject{{"themeMode", theme}});
    QVERIFY(w.ready());
    w.press(presses);
    const QImage image = grab(w.window()).convertToFormat(QImage::Format_RGB32);
    const QString scene = QString::fromLatin1(QTest::currentDataTag());
    if (w.window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        QVERIFY(QDir().mkpath(qEnvironmentVariable("TAVLO_IMAGE_PATH_DIR")));
        QVERIFY(image.save(referencePath(scene)));
        return;
    }
    const QImage reference(referencePath(scene));
    QVERIFY2(!reference.isNull(), qPrintable("no reference " + referencePath(scene)));
    QCOMPARE(image.size(), reference.size());
    const QStringList different = differences(image, reference);
    QVERIFY2(different.isEmpty(), qPrintable(different.join('\n')));
    const QStringList problems = keypadProblems(w.window(), image, false);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

QTEST_MAIN(ImagePathTest)
#include "image_path_test.moc"
