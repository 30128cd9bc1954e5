#pragma once
// The demo main window's text panel: a chat label with an emoji and a link, an atlas number and an
// announcement on the marquee. Once the main window is open the panel is made under it, a click
// on the link is injected ("[ui] link <address>") and the number's pictures are reported
// ("[ui] number <value> → <sprite names>"); the marquee's text is reported when it scrolls.

#include <string>

#include "platform/core/ref.h"

class DynamicAtlasText;
class EmojiText;

namespace gameclient {

class DemoTextPanel {
public:
    // Called after each demo step: makes the panel once the main window exists, then watches the
    // marquee.
    void Step();

private:
    void Make();
    void ClickLink();
    void ReportNumber(long long value);

    bool m_made = false;
    bool m_marqueeSeen = false;
    engine::Ref<EmojiText> m_chat;
    engine::Ref<DynamicAtlasText> m_number;
};

}  // namespace gameclient
