// The histogram window's own behaviour: creation, closing, the assessment panel, the
// display options, the redraw, the class-table colouring and the characteristics.
#pragma once
#include "platform/ui/Color.h"

#include <QString>

class TForm2;

// The window, created, wired and set up on first use (null without an application).
TForm2* EnsureForm2();
// Hooks the handlers below to the window's controls.
void WireForm2(TForm2& form);
// Creation: place and size, chart options, colours, texts.
void Form2Create();

// Places the chart command bar at the top of the chart, 300 left of its width: shown while
// the window is `open`, the main window's option ticked and the window as wide as the
// screen (on a resize: as high as the screen).
void PlaceCommandBar(TForm2* f, bool open, bool onResize = false);

void ExitBtnClick();
void PosudekClick();
void CBNormaClick();
void Button1Click();
void BCharClick();
void ChB_TypHistClick();
void CheckBox1Click();
void CBMarksChange();
void SpinEdAngleChange();
void SpinEdAngleExit();
void CBValIndChange();
void Form2Resize();
void Form2Close();

// Re-runs the command that last filled the window (by GrafMark).
void VykresliGraf();

// The brush colour of a class-table cell, or clNone where the grid draws the cell itself.
TColor ClassTableBrush(int col, int row);
