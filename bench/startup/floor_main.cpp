// The floor for start-up measurements: the smallest Qt Widgets window, which
// reports its first paint on standard error.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPaintEvent>
#include <cstdio>

namespace {

class FirstPaintLabel : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (!_reported) {
            _reported = true;
            std::fputs("first-frame\n", stderr);
            std::fflush(stderr);
        }
    }

  private:
    bool _reported = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    FirstPaintLabel label("Tavlo start-up floor");
    label.resize(400, 720);
    label.show();
    return QApplication::exec();
}
