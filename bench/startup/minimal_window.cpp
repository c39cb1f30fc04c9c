// The yardstick for start-up: the least a Qt 6 Widgets program does to show
// a window with a line of text, built the same way as the program.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Minimal 最小"));
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(632, 437);
    window.show();
    return QApplication::exec();
}
