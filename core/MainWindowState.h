// The main window's command state, set by the project, results and formula commands: the
// project commands enabled or not, the editing buttons disabled, the formula line focused,
// and the class-count box of a group.
#pragma once

// Enables or disables the project commands (save, RUN, optimisation, save results).
void NastavIkony(bool enabled);
// Disables the editing buttons; the reliability-function check box becomes usable and
// unticked.
void EnabledEdit();
// Focus back into the formula line with the caret after StrEditZac.
void Prepinac();
// The class-count box MaxIntervalu for group AktRowG: at least the largest class count of
// its variables (nothing when the group has none).
void NastavVelikostGrupy();
