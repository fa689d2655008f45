#pragma once
// The toolkit's own texts (the dialogs' buttons, the edit fields' and the help's context
// menus) in Brazilian Portuguese, like every other text of the program, whatever language
// the system is set to.

// Loads Qt's own Brazilian Portuguese catalogue into the application; call once the
// application object exists and before any window is made. False when the catalogue is
// not installed: the toolkit's texts then stay in English.
bool InstalaTraducaoDoToolkit();
