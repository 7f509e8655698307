#pragma once

#include <QProxyStyle>

namespace tessavane::ui {

/// The application's style, unchanged but for one thing: the icon of a toolbar's extension button (the arrow shown
/// when the toolbar does not fit) is read from its files when it is first drawn, not when the toolbar is made. Qt
/// reads those files at every toolbar's construction, and its image reader then loads every image-format plug-in
/// (and Qt Svg with one of them), which the main window otherwise never needs.
class DeferredToolbarIconStyle : public QProxyStyle {
public:
    /// Over the style Qt would choose itself.
    DeferredToolbarIconStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace tessavane::ui
