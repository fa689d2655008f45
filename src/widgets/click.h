#pragma once
// A click as a push button takes it: the left button pressed, then released over the
// place it was pressed on. The second press of a double click starts no click, so a
// double click is the one click its first press and release made.

#include <QMouseEvent>

class TClique {
public:
    void Pressiona(const QMouseEvent& event) { pressionado_ = event.button() == Qt::LeftButton; }
    // True when this release ends a click; sobreOLugar says whether it lies over the place
    // that was pressed.
    bool Solta(const QMouseEvent& event, bool sobreOLugar)
    {
        const bool clique = pressionado_ && event.button() == Qt::LeftButton && sobreOLugar;
        pressionado_ = false;
        return clique;
    }
    void DuploClique() { pressionado_ = false; }

private:
    bool pressionado_ = false;
};
