#pragma once
// Every dialog that blocks (the name prompt, the message boxes, the ranking and about
// windows) is shown through these callbacks, so that a test can answer it without a person.

#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QValidator>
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

// Keeps a prompt's field free of what a filter drops, whether typed or pasted. The filter
// only ever drops characters, so the cursor keeps its place among those that stay.
class TFiltroDeTexto : public QValidator {
public:
    using Filtro = QString (*)(const QString&);
    TFiltroDeTexto(Filtro filtro, QObject* parent) : QValidator(parent), filtro_(filtro) {}
    State validate(QString& input, int& pos) const override
    {
        pos = static_cast<int>(filtro_(input.left(pos)).size());
        input = filtro_(input);
        return Acceptable;
    }

private:
    Filtro filtro_;
};

// The filter, when given, is applied to the field as the player edits it.
inline std::optional<QString> PedeTexto(QWidget* parent, const QString& caption, const QString& text,
                                        TFiltroDeTexto::Filtro filtro = nullptr)
{
    if (Dialogos().PedeTexto)
        return Dialogos().PedeTexto(parent, caption, text);
    QInputDialog pedido(parent);
    pedido.setWindowTitle(caption);
    pedido.setLabelText(text);
    pedido.setInputMode(QInputDialog::TextInput);
    pedido.setTextValue(QString());
    if (auto* campo = pedido.findChild<QLineEdit*>(); campo && filtro)
        campo->setValidator(new TFiltroDeTexto(filtro, campo));
    if (pedido.exec() != QDialog::Accepted)
        return std::nullopt;
    return pedido.textValue();
}

// A plain message: no icon, and a path, a name or a system's error text in it is never
// taken for markup. A window not yet shown (start-up's messages come before the board is
// placed) has no place to centre the box over, so the box then goes to the middle of the
// screen.
inline void MostraMensagem(QWidget* parent, const QString& caption, const QString& text)
{
    if (Dialogos().Mensagem) {
        Dialogos().Mensagem(parent, caption, text);
        return;
    }
    QWidget* dono = parent && parent->isVisible() ? parent : nullptr;
    QMessageBox caixa(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, dono);
    caixa.setTextFormat(Qt::PlainText);
    caixa.exec();
}
