#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "core/config_image.h"
#include "format/mask_description.h"
#include "format/mask_preview.h"

namespace quayline {

// What the preview has put on the Masks dialog's texts: the sample alone, or
// the function last shown with the text it received and its result.
struct MaskDisplay {
    QByteArray origin;
    QByteArray destination;
    bool origin_counted = false;
    bool destination_counted = false;
    std::optional<MaskFunction> function;  // the function described
    int depth = 0;                         // its number in the mask's list
    bool more = false;                     // may ">>" show a further function
    // A function that ran past its text leaves the texts disabled until the
    // dialog closes: what they hold no longer follows from the sample.
    bool texts_disabled = false;

    // No mask: nothing on display.
    void clear();
    // The walk starts on `sample`: it alone is on display.
    void start(const QByteArray& sample);
    // What a preview step put on display; an end changes nothing but ">>".
    void show(const PreviewStep& step);
};

// The description of the function on display.
struct FunctionView {
    QString number;  // "Function: 2nd"
    QString name;    // "COPY / INSERT"
    FunctionDescription description;
};

// Every state of the Masks dialog's controls that follows from the mask's
// cells and what is on display.
struct MasksView {
    int length_entry = 0;  // "NO MASK" for 0
    int type_entry = 0;
    bool type_enabled = false;
    int function_entry = 0;  // the hidden list of the function on display

    QByteArray origin_text;
    QByteArray destination_text;
    std::optional<QString> origin_count;  // none hides the count
    std::optional<QString> destination_count;
    bool texts_enabled = true;
    std::optional<FunctionView> function;  // none hides the description

    bool previous_enabled = false;
    bool next_enabled = false;
    bool modify_enabled = false;
    bool add_enabled = false;
    bool remove_function_enabled = false;
    bool remove_mask_enabled = false;
};

// A mask without length has nothing to edit or remove; a function on display
// can be modified or removed, and "<<" needs one before it.
MasksView masks_view(const ConfigImage& image, int mask, const MaskDisplay& display);

}  // namespace quayline
