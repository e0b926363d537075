// Marks what our dialog library exports; everything else in it stays private to it.
#ifndef VORNICK_DIALOGS_EXPORT_H
#define VORNICK_DIALOGS_EXPORT_H

#define DIALOGS_API __attribute__((visibility("default")))

#endif
