// The start-up benchmark's yardstick: the least a Qt Widgets program does to
// put a window with one line of text on the screen, font matching included,
// in the dictionary window's size.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("Ναυτιλιακό λεξικό — shipping dictionary"));
  label.setAlignment(Qt::AlignCenter);
  label.resize(604, 346);
  label.show();
  return app.exec();
}
