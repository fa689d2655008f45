#include "window/preparo_do_processo.h"

#include <QByteArray>
#include <QtGlobal>
#include <malloc.h>

namespace {

void Define(const char* variavel, const char* valor)
{
    if (!qEnvironmentVariableIsSet(variavel))
        qputenv(variavel, QByteArray(valor));
}

} // namespace

void PreparaProcesso()
{
    // A fixed threshold: large blocks, such as the pictures start-up composes and then
    // lets go, are mapped apart and go back to the system when freed. Left to itself,
    // glibc's allocator raises its threshold after the first such block is freed and takes
    // the next ones from the heap, whose pages it then keeps.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // The toolkit asks the session bus whether a screen reader runs only once, when the
    // accessibility bus appears, and never hears of one started later; asked to register
    // always, it joins whenever that bus exists, as the desktop's other programs do.
    Define("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    // The windows take a mouse and keys, no touch, pen or fine scrolling, and the core
    // protocol's events carry all of it. Left on, the toolkit's XInput 2 set-up asks the X
    // server for every input device and registers each before the window can be mapped.
    Define("QT_XCB_NO_XI2", "1");
}
