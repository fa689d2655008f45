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
// The topic as the help window shows it: escaped text, with links to the other topics.
QString TopicoEmHtml(const TTopicoAjuda& topico, const QString& conteudo);

// Opens the help window on a topic, or says why it cannot.
void MostraAjuda(QWidget* dono, int contexto);
// Closes the help window, if the program opened one.
void FechaAjuda();
// The help window, while open (tests).
QWidget* JanelaAjuda();
