#pragma once
// The about window: title, version, credits and two links over the tool bar picture.
// A new one is made for every showing, so its links always start not visited.

#include <QDialog>
#include <QImage>

class QLabel;
class QFrame;
class QPushButton;
class TInternetLabel;

inline constexpr int LarguraSobre = 392;
inline constexpr int AlturaSobre = 431;
inline constexpr const char* EmailSobre = "quenzo@example.org";
// Short enough to sit inside its box in the substitutes for the window font.
inline constexpr const char* SiteSobre = "https://qz.example.org";

class TFSobre : public QDialog {
    Q_OBJECT

public:
    // The picture is the main window's tool bar picture, tiled as the background.
    TFSobre(QWidget* dono, const QImage& figura);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QFrame* Bevel1;
    QFrame* Bevel2;
    TInternetLabel* InternetLabel1;
    TInternetLabel* InternetLabel2;
    QPushButton* BitBtn1;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();

    QImage figura_;
    QPixmap ladrilhado_;   // the picture repeated over the window, made on the first paint
};

// The about window while it is shown; null otherwise.
extern TFSobre* FSobre;

// The about command: shows the window modally, owned by owner, with the game paused while
// it is open; afterwards the game runs, even when it had been paused before.
void MostraSobre(QWidget* dono, const QImage& figura);
