/*
 * Builds the bus signal ActiveDescendantChanged by hand and sends it on the connection the
 * toolkit's bridge already holds. Both objects are named by paths made from their accessible ids,
 * and the two stream operators give the reference type its bus form, a structure of service name
 * and object path.
 */
#include "board/leitor_de_tela.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {

// An object of the accessibility bus: the connection that serves it and its path, as the
// toolkit's bridge names them (the bridge's connection is the one named "a11y", its objects
// are the interfaces' unique ids under one prefix).
struct TReferenciaAtspi {
    QString Servico;
    QDBusObjectPath Caminho;
};

QDBusArgument& operator<<(QDBusArgument& argumento, const TReferenciaAtspi& referencia)
{
    argumento.beginStructure();
    argumento << referencia.Servico << referencia.Caminho;
    argumento.endStructure();
    return argumento;
}

const QDBusArgument& operator>>(const QDBusArgument& argumento, TReferenciaAtspi& referencia)
{
    argumento.beginStructure();
    // Fields are read in the order they were written; a change of order in one operator needs the
    // same change in the other.
    argumento >> referencia.Servico >> referencia.Caminho;
    argumento.endStructure();
    return argumento;
}

constexpr char ConexaoDaPonte[] = "a11y";
constexpr char PrefixoDosObjetos[] = "/org/a11y/atspi/accessible/";
constexpr char Raiz[] = "/org/a11y/atspi/accessible/root";
constexpr char EventosDeObjeto[] = "org.a11y.atspi.Event.Object";

QString Caminho(QAccessibleInterface* interface)
{
    return QString::fromLatin1(PrefixoDosObjetos) + QString::number(QAccessible::uniqueId(interface));
}

} // namespace

Q_DECLARE_METATYPE(TReferenciaAtspi)

bool MudaDescendenteAtivo(QAccessibleInterface* focado, QAccessibleInterface* descendente)
{
    if (!focado || !descendente || !QAccessible::isActive())
        return false;
    // Looks up a connection by name and opens none: with no bridge running it comes back
    // unconnected.
    QDBusConnection ponte(QString::fromLatin1(ConexaoDaPonte));
    if (!ponte.isConnected())
        return false;
    // The reference type must be registered before a message carrying it is sent, or it cannot be
    // marshalled; the static does it once.
    static const QMetaType registrado = qDBusRegisterMetaType<TReferenciaAtspi>();
    (void)registrado;
    const QString servico = ponte.baseService();
    const TReferenciaAtspi alvo{servico, QDBusObjectPath(Caminho(descendente))};
    const TReferenciaAtspi raiz{servico, QDBusObjectPath(QString::fromLatin1(Raiz))};
    QDBusMessage sinal = QDBusMessage::createSignal(Caminho(focado), QString::fromLatin1(EventosDeObjeto),
                                                    QStringLiteral("ActiveDescendantChanged"));
    // The argument order is the signal's signature: a string, two integers, the descendant wrapped
    // as a variant, then the root reference as a bare structure.
    sinal << QString() << 0 << 0 << QVariant::fromValue(QDBusVariant(QVariant::fromValue(alvo)))
          << QVariant::fromValue(raiz);
    // True means the message was queued, not that a reader received it.
    return ponte.send(sinal);
}
