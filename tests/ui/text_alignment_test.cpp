// Every text item of the window and of the settings sheet states its
// horizontal alignment. An implicit alignment follows the text's direction;
// while the text is empty Qt asks the input method for it, and Qt 6.4's
// Wayland plug-in dereferences a missing input device there: on a compositor
// without a seat (weston's headless backend, a kiosk without input) Tavlo
// would crash at start, or when the sheet loads. tests/e2e/wayland.sh runs
// this test on such a compositor too.
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>
#include <QUrl>

#include "tests/ui/ui_test_support.h"

using namespace tavlo::ui::testing;

namespace {

bool isTextLike(const QQuickItem* item) {
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput") ||
           item->inherits("QQuickTextEdit");
}

// The text items below `root`, the root itself excluded.
QList<QQuickItem*> textLikeItems(QQuickItem* root) {
    QList<QQuickItem*> texts;
    for (QQuickItem* item : allItems(root)) {
        if (item != root && isTextLike(item)) texts.append(item);
    }
    return texts;
}

// "CalcButton.qml: 'AC'": where the item is declared and what it showed.
QString describe(const QQuickItem* item, const QString& shownText) {
    const QQmlContext* context = qmlContext(item);
    const QString file = context ? context->baseUrl().fileName() : QStringLiteral("?");
    return file + ": '" + shownText + "'";
}

// An implicit alignment follows the direction of the text: left for Latin,
// right for Hebrew. A stated one stays as it is. Changes the item's text.
QStringList itemsWithImplicitAlignment(const QList<QQuickItem*>& texts) {
    QStringList implicit;
    for (QQuickItem* text : texts) {
        const QString shown = text->property("text").toString();
        text->setProperty("text", QStringLiteral("abc"));
        const int latin = text->property("horizontalAlignment").toInt();
        text->setProperty("text", QString::fromUtf8("\u05D0\u05D1\u05D2"));
        const int hebrew = text->property("horizontalAlignment").toInt();
        if (latin != hebrew) implicit.append(describe(text, shown));
    }
    return implicit;
}

}  // namespace

class TextAlignmentTest : public QObject {
    Q_OBJECT

  private slots:
    void windowTextsStateTheirAlignment();
    void sheetTextsStateTheirAlignment();
};

// The key hint; the stack rows and the keys' labels are painted, not text
// items.
void TextAlignmentTest::windowTextsStateTheirAlignment() {
    TavloWindow w;
    QVERIFY(w.ready());
    const QList<QQuickItem*> texts = textLikeItems(w.window()->contentItem());
    QVERIFY2(texts.size() >= 1, qPrintable(QString::number(texts.size())));
    const QStringList implicit = itemsWithImplicitAlignment(texts);
    QVERIFY2(implicit.isEmpty(), qPrintable("implicit alignment: " + implicit.join(", ")));
}

// Loaded on first use: the title, three labels, two switch rows (a label and
// the switch's own text each) and twelve segment labels.
void TextAlignmentTest::sheetTextsStateTheirAlignment() {
    TavloWindow w;
    QVERIFY(w.ready());
    QVERIFY(openByLongPress(w));
    QObject* sheet = settingsSheet(w.window());
    QVERIFY(sheet);
    auto* content = sheet->property("contentItem").value<QQuickItem*>();
    QVERIFY(content);
    const QList<QQuickItem*> texts = textLikeItems(content);
    QVERIFY2(texts.size() >= 1 + 3 + 2 * 2 + 12, qPrintable(QString::number(texts.size())));
    const QStringList implicit = itemsWithImplicitAlignment(texts);
    QVERIFY2(implicit.isEmpty(), qPrintable("implicit alignment: " + implicit.join(", ")));
}

QTEST_MAIN(TextAlignmentTest)
#include "text_alignment_test.moc"
