// The floor the course is measured against: an empty Qt window of the title
// screen's client size (8985 × 6405 twips at 15 twips a pixel), shown at once.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Астрономія"));
    window.resize(8985 / 15, 6405 / 15);
    window.show();
    return app.exec();
}
