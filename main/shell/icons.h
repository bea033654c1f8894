// The 16 x 16 pictures of the two tool bars, drawn at start-up.
#pragma once

#include <QIcon>

enum class ToolPicture { New, Open, Save, Run, Print, Help };

QIcon CommandIcon(ToolPicture picture);
/// Picture of screen button n (1..7) of the screen tool bar.
QIcon ScreenIcon(int screen);
/// The program's icon.
QIcon ProgramIcon();
