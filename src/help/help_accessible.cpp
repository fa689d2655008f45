/*
 * Gives a screen reader a text interface over the help window's document. TornaAjudaLegivel stores
 * the window in Ajuda(), which the factory and the activation observer both consult, so later
 * calls just swap the window. The interface keeps no copy of the text: each query reads the
 * browser's document again and stays right when another topic replaces the text. All positions are
 * offsets into the string Texto() returns, which match the document's cursor positions one for
 * one.
 */
#include "help/help_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <utility>

namespace {

// The guarded pointer turns null when the window is destroyed, so the factory and the observer can
// stay installed with no window open.
QPointer<QTextBrowser>& Ajuda()
{
    static QPointer<QTextBrowser> ajuda;
    return ajuda;
}

class TAjudaAcessivel : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TAjudaAcessivel(QTextBrowser* ajuda) : QAccessibleWidget(ajuda, QAccessible::Document) {}

    // The cast is needed because the text interface is the second base and lies at another address
    // than the object's start. A plain this, returned as void*, would point the caller at the
    // wrong base.
    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        if (tipo == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(tipo);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Texto();
        // "Ajuda, Comandos": a reader says the caption's dash as a word.
        if (t == QAccessible::Name)
            return Navegador()->windowTitle().replace(QStringLiteral(" - "), QStringLiteral(", "));
        // Texts other than the value and the name come from the toolkit's widget interface.
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State estado = QAccessibleWidget::state();
        estado.readOnly = true;
        estado.multiLine = true;
        estado.selectableText = true;
        return estado;
    }

    // The text interface, over the document's plain text: one character per position, a
    // line break between paragraphs, and the tile pictures as object characters.
    void selection(int indice, int* inicio, int* fim) const override
    {
        // A text cursor holds one selection, so index 0 is the one that can exist; any other
        // index, or no selection, yields 0 and 0.
        const QTextCursor cursor = Navegador()->textCursor();
        *inicio = *fim = 0;
        if (indice == 0 && cursor.hasSelection()) {
            *inicio = cursor.selectionStart();
            *fim = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return Navegador()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int inicio, int fim) override { setSelection(0, inicio, fim); }
    void removeSelection(int) override
    {
        // textCursor() returns a copy, so the change shows after setTextCursor hands it back. The
        // caret stays where it was.
        QTextCursor cursor = Navegador()->textCursor();
        cursor.clearSelection();
        Navegador()->setTextCursor(cursor);
    }
    void setSelection(int, int inicio, int fim) override
    {
        // The anchor goes to inicio and the caret to fim, so a reversed pair selects the same text
        // with the caret at its start.
        QTextCursor cursor = Cursor(inicio);
        cursor.setPosition(Limita(fim), QTextCursor::KeepAnchor);
        Navegador()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return Navegador()->textCursor().position(); }
    void setCursorPosition(int posicao) override
    {
        Navegador()->setTextCursor(Cursor(posicao));
        Navegador()->ensureCursorVisible();
    }
    QString text(int inicio, int fim) const override
    {
        // Both ends are limited first and a reversed range comes out empty: (5, 3) asks for 0
        // characters from 5.
        inicio = Limita(inicio);
        fim = Limita(fim);
        return Texto().mid(inicio, std::max(0, fim - inicio));
    }
    QString textBeforeOffset(int posicao, QAccessible::TextBoundaryType limite, int* inicio, int* fim) const override
    {
        // The unit around the position is found first, then the one holding the character just
        // before it. By characters, position 5 gives [5, 6), and the answer is [4, 5). A unit
        // starting at 0 has none before it.
        const auto [comeco, final] = Trecho(posicao, limite);
        return Trecho(comeco - 1, limite, inicio, fim, comeco > 0);
    }
    QString textAfterOffset(int posicao, QAccessible::TextBoundaryType limite, int* inicio, int* fim) const override
    {
        // The end is exclusive, so it is also the position from which the next unit is sought. An
        // end equal to the character count means nothing follows.
        const auto [comeco, final] = Trecho(posicao, limite);
        return Trecho(final, limite, inicio, fim, final < characterCount());
    }
    QString textAtOffset(int posicao, QAccessible::TextBoundaryType limite, int* inicio, int* fim) const override
    {
        return Trecho(posicao, limite, inicio, fim, true);
    }
    int characterCount() const override { return int(Texto().size()); }
    QRect characterRect(int posicao) const override
    {
        // cursorRect is relative to the viewport while readers work in screen coordinates;
        // offsetAtPoint makes the opposite conversion.
        const QRect r = Navegador()->cursorRect(Cursor(posicao));
        return r.translated(Navegador()->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& ponto) const override
    {
        return Navegador()->cursorForPosition(Navegador()->viewport()->mapFromGlobal(ponto)).position();
    }
    // Scrolling goes through the caret, so it also moves the caret to inicio and drops any
    // selection.
    void scrollToSubstring(int inicio, int) override { setCursorPosition(inicio); }
    QString attributes(int posicao, int* inicio, int* fim) const override
    {
        *inicio = *fim = posicao;
        return {};
    }

private:
    // The cast holds because the constructor accepts nothing but a QTextBrowser.
    QTextBrowser* Navegador() const { return static_cast<QTextBrowser*>(widget()); }
    QString Texto() const
    {
        // QTextDocument marks paragraph ends with its own separator; a reader wants a line break.
        QString texto = Navegador()->document()->toRawText();
        // One character replaces one character, which keeps offsets in this string equal to cursor
        // positions in the document.
        texto.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        return texto;
    }
    // The count itself is allowed: it is the caret's place after the last character.
    int Limita(int posicao) const { return std::clamp(posicao, 0, characterCount()); }
    QTextCursor Cursor(int posicao) const
    {
        QTextCursor cursor(Navegador()->document());
        cursor.setPosition(Limita(posicao));
        return cursor;
    }

    // The stretch of text of that kind around a position, as [start, end).
    std::pair<int, int> Trecho(int posicao, QAccessible::TextBoundaryType limite) const
    {
        const int total = characterCount();
        // The place after the last character belongs to no unit, so it counts as the last
        // character: with 10 characters, 10 becomes 9. The inner max keeps the upper bound from
        // falling below 0 on an empty text.
        posicao = std::clamp(posicao, 0, std::max(0, total - 1));
        QTextCursor cursor = Cursor(posicao);
        switch (limite) {
        case QAccessible::CharBoundary:
            return {posicao, std::min(total, posicao + 1)};
        case QAccessible::WordBoundary: {
            cursor.select(QTextCursor::WordUnderCursor);
            return {cursor.selectionStart(), cursor.selectionEnd()};
        }
        case QAccessible::LineBoundary: {
            const QTextBlock bloco = cursor.block();
            if (const QTextLayout* layout = bloco.layout(); layout && layout->lineCount() > 0) {
                // A layout counts from the start of its own paragraph: position 55 in a block that
                // starts at 40 is looked up as 15, and the block's position is added back to the
                // result.
                const QTextLine linha = layout->lineForTextPosition(posicao - bloco.position());
                if (linha.isValid())
                    return {bloco.position() + linha.textStart(),
                            std::min(total, bloco.position() + linha.textStart() + linha.textLength() + 1)};
            }
            // A paragraph not yet laid out has no lines to offer, so the whole paragraph is given
            // instead.
            [[fallthrough]];
        }
        case QAccessible::SentenceBoundary:
        case QAccessible::ParagraphBoundary: {
            const QTextBlock bloco = cursor.block();
            // A block's length counts its closing separator, which the text lacks after the last
            // paragraph. With "ab" and "cd" the total is 5, and the second block's 3 + 3 is cut to
            // 5.
            return {bloco.position(), std::min(total, bloco.position() + bloco.length())};
        }
        case QAccessible::NoBoundary:
        default:
            return {0, total};
        }
    }
    QString Trecho(int posicao, QAccessible::TextBoundaryType limite, int* inicio, int* fim, bool existe) const
    {
        // The caller has to say whether the unit exists, because the search below limits its
        // position: asked for -1, it would return the first unit again, and a reader walking
        // backwards would not learn that it reached the start. -1 and -1 tell it so.
        if (!existe || characterCount() == 0) {
            *inicio = *fim = -1;
            return {};
        }
        const auto [comeco, final] = Trecho(posicao, limite);
        *inicio = comeco;
        *fim = final;
        return Texto().mid(comeco, final - comeco);
    }
};

// The toolkit asks this for other objects too, and null lets it go on to its own interfaces. The
// window is matched by identity, so another text browser keeps the standard one. The null test
// matters while no help is open, when a null object would equal the empty pointer.
QAccessibleInterface* Fabrica(const QString&, QObject* objeto)
{
    if (objeto && objeto == Ajuda().data())
        return new TAjudaAcessivel(Ajuda().data());
    return nullptr;
}

// A reader walks the text by a caret; the caret shows only while one is running.
class TCursorParaLeitor : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool ativo) override
    {
        if (QTextBrowser* ajuda = Ajuda())
            MostraCursor(*ajuda, ativo);
    }
    static void MostraCursor(QTextBrowser& ajuda, bool ativo)
    {
        // Selection by keyboard is what brings the caret and gives it the arrow keys; without that
        // flag the browser is back to its usual interaction.
        ajuda.setTextInteractionFlags(ativo ? Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard
                                            : Qt::TextBrowserInteraction);
    }
};

}  // namespace

void TornaAjudaLegivel(QTextBrowser& janela)
{
    // Each new help window comes through here, but the factory and the observer are installed
    // once. The observer is static because the toolkit keeps its address.
    static bool instalada = false;
    static TCursorParaLeitor observador;
    if (!instalada) {
        QAccessible::installFactory(Fabrica);
        QAccessible::installActivationObserver(&observador);
        instalada = true;
    }
    // An interface the toolkit made before ours existed is dropped, so that the next
    // query makes ours.
    if (QAccessibleInterface* atual = QAccessible::queryAccessibleInterface(&janela))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(atual));
    // From here on the factory recognises this window, and the observer acts on it.
    Ajuda() = &janela;
    // The observer hears of changes alone, so a reader already running has to be taken into
    // account here.
    TCursorParaLeitor::MostraCursor(janela, QAccessible::isActive());
}
