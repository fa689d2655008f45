#pragma once
// The help: topics of the program's help file by context number, in a window of their
// own that stays open beside the game until the main window goes.
//
// The help file is UTF-8 text. A line "@<number> <title>" starts a topic; the lines up to
// the next such line are its text: paragraphs separated by blank lines, and lines that
// start with "- " as items of a list. A line "%peças <first>-<last>" shows those tile faces
// (help_tiles.h). Lines before the first topic are comments.

#include <QString>
#include <optional>

class QWidget;
class TConjuntoPecas;

struct TTopicoAjuda {
    int Contexto = 0;
    QString Titulo;
    QString Texto;
};

// The plain file name of the help file; the entry sets it, the file is looked for in the
// program's directory only.
void DefineArquivoAjuda(const QString& nome);
QString CaminhoAjuda();

// The topic of a help file's content, if it holds one with that number.
std::optional<TTopicoAjuda> LeTopicoAjuda(const QString& conteudo, int contexto);
// The topic as the help window shows it: escaped text, with links to the other topics, and
// the rows of tiles from the tile set (none without one).
QString TopicoEmHtml(const TTopicoAjuda& topico, const QString& conteudo, TConjuntoPecas* pecas = nullptr);

// Opens the help window on a topic, its tiles from the tile set of the window that owns
// it, or says why it cannot.
void MostraAjuda(QWidget* dono, int contexto, TConjuntoPecas* pecas = nullptr);
// Closes the help window, if the program opened one.
void FechaAjuda();
// The help window, while open (tests).
QWidget* JanelaAjuda();
