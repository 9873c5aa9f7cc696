// The main window's controls behind the engine's hooks: the RUN reads its radio buttons,
// check boxes and menu options, writes the file-name grid and the status bar, and
// enables the commands that a RUN makes possible.
#pragma once

class TForm1;

// Installs the hooks that read and write the main window's controls and connects the RUN
// command to its button and menu item (the program calls this once the main window
// exists; until then the hooks record headless).
void WireMainWindow(TForm1& form);
