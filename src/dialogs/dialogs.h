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
#include <utility>

struct TDialogos {
    // Shows a modal window and returns its result.
    std::function<int(QDialog&)> Executa;
    // A modal text prompt with an empty field; no value when it was cancelled.
    std::function<std::optional<QString>(QWidget* dono, const QString& titulo, const QString& texto)> PedeTexto;
    // A plain message box with one OK button.
    std::function<void(QWidget* dono, const QString& titulo, const QString& texto)> Mensagem;
};

inline TDialogos& Dialogos()
{
    static TDialogos dialogos;
    return dialogos;
}

// What dialogs need and the board window does not: the toolkit's own texts in Portuguese
// and the whole of the system's fonts. Start-up leaves them out and sets this instead;
// PreparaDialogos runs it once, before the first dialog or help window is made.
inline std::function<void()>& PreparoDosDialogos()
{
    static std::function<void()> preparo;
    return preparo;
}

inline void PreparaDialogos()
{
    if (std::function<void()> preparo = std::exchange(PreparoDosDialogos(), nullptr))
        preparo();
}

inline int ExecutaDialogo(QDialog& dialogo)
{
    PreparaDialogos();
    if (Dialogos().Executa)
        return Dialogos().Executa(dialogo);
    return dialogo.exec();
}

// Keeps a prompt's field free of what a filter drops, whether typed or pasted. The filter
// only ever drops characters, so the cursor keeps its place among those that stay.
class TFiltroDeTexto : public QValidator {
public:
    using Filtro = QString (*)(const QString&);
    TFiltroDeTexto(Filtro filtro, QObject* dono) : QValidator(dono), filtro_(filtro) {}
    State validate(QString& entrada, int& posicao) const override
    {
        posicao = static_cast<int>(filtro_(entrada.left(posicao)).size());
        entrada = filtro_(entrada);
        return Acceptable;
    }

private:
    Filtro filtro_;
};

// The filter, when given, is applied to the field as the player edits it.
inline std::optional<QString> PedeTexto(QWidget* dono, const QString& titulo, const QString& texto,
                                        TFiltroDeTexto::Filtro filtro = nullptr)
{
    PreparaDialogos();
    if (Dialogos().PedeTexto)
        return Dialogos().PedeTexto(dono, titulo, texto);
    QInputDialog pedido(dono);
    pedido.setWindowTitle(titulo);
    pedido.setLabelText(texto);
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
inline void MostraMensagem(QWidget* janela, const QString& titulo, const QString& texto)
{
    PreparaDialogos();
    if (Dialogos().Mensagem) {
        Dialogos().Mensagem(janela, titulo, texto);
        return;
    }
    QWidget* dono = janela && janela->isVisible() ? janela : nullptr;
    QMessageBox caixa(QMessageBox::NoIcon, titulo, texto, QMessageBox::Ok, dono);
    caixa.setTextFormat(Qt::PlainText);
    caixa.exec();
}
