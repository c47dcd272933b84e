// The floor for key-to-pixel measurements: the smallest Qt Widgets window that
// answers every key by drawing it, appended to a label.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace {

class EchoLabel : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        QString shown = text() + event->text();
        if (shown.size() > 40) shown = event->text();
        setText(shown);
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    EchoLabel label;
    label.setWindowTitle("Echo");
    label.setFont(QFont("DejaVu Sans Mono", 28));
    label.resize(400, 720);
    label.show();
    return QApplication::exec();
}
