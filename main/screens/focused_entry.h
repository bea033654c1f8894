// A box that keeps the focus while the model under it changes (another
// project opened): what it starts over from.
#pragma once

class QWidget;

/// After what `container` holds (a screen's tab control, a dialog) was
/// filled from the model: a text box of it that still has the focus starts
/// over from the value it now shows, as if the focus had just come to it, so
/// that leaving it (or Esc) goes back to that value, not to the one the box
/// held before the fill (another project's).
void Renew_FocusedEntry(const QWidget* container);
