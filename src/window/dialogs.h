#pragma once
// Every dialog that blocks (the name prompt, the message boxes, the ranking and about
// windows) is shown through these callbacks, so that a test can answer it without a person.

#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>

struct TDialogos {
    // Shows a modal window and returns its result.
    std::function<int(QDialog&)> Executa;
    // A modal text prompt with an empty field; no value when it was cancelled.
    std::function<std::optional<QString>(QWidget* parent, const QString& caption, const QString& text)> PedeTexto;
    // A plain message box with one OK button.
    std::function<void(QWidget* parent, const QString& caption, const QString& text)> Mensagem;
};

inline TDialogos& Dialogos()
{
    static TDialogos dialogos;
    return dialogos;
}

inline int ExecutaDialogo(QDialog& dialog)
{
    if (Dialogos().Executa)
        return Dialogos().Executa(dialog);
    return dialog.exec();
}

inline std::optional<QString> PedeTexto(QWidget* parent, const QString& caption, const QString& text)
{
    if (Dialogos().PedeTexto)
        return Dialogos().PedeTexto(parent, caption, text);
    bool ok = false;
    QString answer = QInputDialog::getText(parent, caption, text, QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

inline void MostraMensagem(QWidget* parent, const QString& caption, const QString& text)
{
    if (Dialogos().Mensagem) {
        Dialogos().Mensagem(parent, caption, text);
        return;
    }
    QMessageBox::information(parent, caption, text);
}
