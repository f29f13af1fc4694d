// The clear button at the end of a text field, with its picture from the
// program's own resources: Qt's own asks the icon theme for it, which costs a
// start-up more than the rest of the window.
#pragma once

class QLineEdit;

namespace velmora {

// Gives `field` a button that empties it, shown while it holds text.
void AddClearButton(QLineEdit* field);

}  // namespace velmora
