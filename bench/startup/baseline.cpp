// The least Qt Widgets program with Quenzo's window shape: a menu bar, a fixed 617 x 490
// client area ending in a status bar, and nothing loaded. The start-up benchmark measures
// Quenzo against it, so the figures say what Quenzo adds to what the toolkit costs anyway.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Baseline");
    window.menuBar()->addMenu("&Jogo")->addAction("&Novo");
    window.menuBar()->addMenu("&Ajuda")->addAction("&Sobre");
    auto* client = new QWidget;
    client->setFixedSize(617, 490 - 21);
    window.setCentralWidget(client);
    window.statusBar()->setFixedHeight(21);
    window.statusBar()->showMessage("Pronto");
    window.show();
    return app.exec();
}
