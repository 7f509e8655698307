#pragma once

#include "core/views/SettingsViewModel.h"

#include <QIcon>
#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QToolButton;
class QVBoxLayout;

namespace tessavane::platform {
class Launcher;
} // namespace tessavane::platform

namespace tessavane::ui {

class SettingsViewGroup;
class SettingsViewSwitch;

/// The Settings screen: five grouped forms in a scroll area (general; trigger behaviours; ignored applications;
/// visual overlay and sound; colour picker), drawn from a `SettingsViewModel`. Each control stores its setting at
/// once; redrawing from the store never writes. While shown, the screen follows the store, so a change from
/// elsewhere shows at once; the ignored applications and the login registration are read each time it is shown.
/// The sliders and pickers take the mouse wheel only while they have the keyboard focus; otherwise the wheel scrolls
/// the page, so that scrolling past them never changes a setting.
class SettingsView final : public QWidget {
public:
    /// The icon of an application, by the absolute path of its desktop entry; a null icon when it has none.
    using ApplicationIcon = std::function<QIcon(const QString& path)>;

    static constexpr int kPickerWidth = 150;
    static constexpr int kApplicationIconSize = 24;

    explicit SettingsView(SettingsViewModel::Services services, ApplicationIcon iconForApplication = {},
                          QWidget* parent = nullptr);
    ~SettingsView() override;

    /// The icon an application's desktop entry names with Icon=: a file when the name is an absolute path, else the
    /// icon of that name in the current icon theme; null when there is none.
    static QIcon iconNamed(const QString& iconName);
    /// The icons of the applications the desktop has installed, found through their desktop entries' Icon=.
    static ApplicationIcon installedApplicationIcons(const platform::Launcher& launcher);

    SettingsViewModel& model() { return m_model; }
    QScrollArea* scrollArea() const { return m_scroll; }

    /// The headers of each form's sections, form by form in screen order; a section without a header is "".
    std::vector<QStringList> formSections() const;

    SettingsViewSwitch* launchAtLoginSwitch() const { return m_launchAtLogin; }
    SettingsViewSwitch* menuBarSwitch() const { return m_menuBar; }
    SettingsViewSwitch* overlaySwitch() const { return m_overlay; }
    SettingsViewSwitch* soundSwitch() const { return m_sound; }
    QComboBox* overlayColorPicker() const { return m_overlayColor; }
    QComboBox* soundPicker() const { return m_soundPicker; }
    QComboBox* colorFormatPicker() const { return m_colorFormat; }
    /// The control and caption of one of the model's sliders.
    QSlider* slider(const SettingsSlider& slider) const;
    QLabel* caption(const SettingsSlider& slider) const;
    QPushButton* addApplicationButton() const { return m_addApplication; }

    /// The ignored applications' rows as shown.
    struct ApplicationRow {
        QWidget* row;
        QLabel* icon;
        QLabel* name;
        QToolButton* remove;
    };
    const std::vector<ApplicationRow>& applicationRows() const { return m_applicationRows; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SliderControls {
        const SettingsSlider* setting;
        QSlider* slider;
        QLabel* caption;
    };
    struct Symbol {
        QLabel* label;
        QString name;
        int size;
        bool secondary;
    };

    QWidget* addForm(QVBoxLayout* column);
    SettingsViewGroup* addSection(QWidget* form, const QString& header);
    QWidget* labelled(const QString& symbol, const QString& text, QWidget* parent);
    QWidget* toggleRow(const QString& symbol, const QString& text, SettingsViewSwitch*& control, QWidget* parent);
    QWidget* pickerRow(const QString& symbol, const QString& text, QComboBox*& picker, const QStringList& items,
                       QWidget* parent);
    QWidget* sliderRow(const SettingsSlider& setting, QWidget* parent);
    QLabel* symbolLabel(const QString& name, int size, bool secondary, QWidget* parent);
    void takeWheelOnlyWithFocus(QWidget* control);

    void buildGeneralForm(QVBoxLayout* column);
    void buildTriggerForm(QVBoxLayout* column);
    void buildIgnoredAppsForm(QVBoxLayout* column);
    void buildFeedbackForm(QVBoxLayout* column);
    void buildToolsForm(QVBoxLayout* column);

    void refreshFromStore();
    void refreshLaunchAtLogin();
    void refreshApplicationRows();
    void rebuildApplicationRows();
    void refreshSymbols();
    QIcon applicationIcon(const QString& path) const;

    SettingsViewModel m_model;
    ApplicationIcon m_iconForApplication;
    QScrollArea* m_scroll;
    std::vector<std::pair<QWidget*, QStringList>> m_forms;
    std::vector<Symbol> m_symbols;
    std::vector<QWidget*> m_wheelControls;

    SettingsViewSwitch* m_launchAtLogin = nullptr;
    SettingsViewSwitch* m_menuBar = nullptr;
    SettingsViewSwitch* m_overlay = nullptr;
    SettingsViewSwitch* m_sound = nullptr;
    QComboBox* m_overlayColor = nullptr;
    QComboBox* m_soundPicker = nullptr;
    QComboBox* m_colorFormat = nullptr;
    std::vector<SliderControls> m_sliders;

    QWidget* m_applicationList = nullptr;
    QVBoxLayout* m_applicationLayout = nullptr;
    QPushButton* m_addApplication = nullptr;
    std::vector<ApplicationRow> m_applicationRows;
    QStringList m_shownApplications;
};

} // namespace tessavane::ui
