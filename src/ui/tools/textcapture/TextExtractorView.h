#pragma once

#include "core/tools/textcapture/TextExtractorManager.h"

#include <QScrollArea>

#include <memory>

namespace tessavane::platform {
class Pasteboard;
}

class QVBoxLayout;

namespace tessavane::ui {

/// The extraction history as a list: each text (at most three lines of it) with a copy button. Reads the stored
/// history afresh whenever it changes.
class TextExtractorView final : public QScrollArea {
public:
    TextExtractorView(std::shared_ptr<tools::TextExtractorManager> history, platform::Pasteboard& pasteboard,
                      QWidget* parent = nullptr);

    /// The texts shown, top to bottom.
    QStringList shownTexts() const;

private:
    void rebuild();

    std::shared_ptr<tools::TextExtractorManager> m_history;
    platform::Pasteboard& m_pasteboard;
    platform::Subscription m_subscription;
    QStringList m_texts;
};

} // namespace tessavane::ui
