// The product's logo "ibxlogo", drawn from its name: the splash, the main picture, the About window
// and the sign-in dialog show it.
#pragma once

#include <QLabel>

namespace shell_qt {

// The product's name as the windows' captions give it.
inline constexpr const char* kProgramCaption = "Ombrel Toolkit";

QLabel* MakeLogo(QWidget* parent = nullptr);

}  // namespace shell_qt
