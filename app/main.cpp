#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Parallor ");
  window.setFixedSize(935, 668);
  window.show();
  return app.exec();
}
