/* Prints one line for every bell the X server rings, until it is killed: the end-to-end
 * test counts the beeps of the pause cover with it. "ready" comes first, once it listens. */

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <stdio.h>

int main(void)
{
    int event, error, major = XkbMajorVersion, minor = XkbMinorVersion;
    Display* dpy = XkbOpenDisplay(NULL, &event, &error, &major, &minor, NULL);
    if (!dpy) {
        fprintf(stderr, "bell_watch: no display with the keyboard extension\n");
        return 1;
    }
    XkbSelectEvents(dpy, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(dpy, False);
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == event && ((XkbAnyEvent*)&ev)->xkb_type == XkbBellNotify) {
            printf("bell\n");
            fflush(stdout);
        }
    }
}
