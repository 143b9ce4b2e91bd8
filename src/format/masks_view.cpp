/*
 * Turns what the preview has done into the state of the dialog's controls. MaskDisplay gathers the
 * steps: start() puts the sample alone on display and show() lays a step over it. masks_view()
 * then derives a fresh MasksView from that and the mask's cells, keeping no state of its own.
 */
#include "format/masks_view.h"

#include "core/memory_map.h"
#include "format/mask_area.h"

namespace quayline {

void MaskDisplay::clear() {
    // The assignment below resets every field, so this flag is carried across it by hand.
    const bool disabled = texts_disabled;
    *this = MaskDisplay{};
    texts_disabled = disabled;
}

void MaskDisplay::start(const QByteArray& sample) {
    clear();
    origin = sample;
    origin_counted = true;
}

void MaskDisplay::show(const PreviewStep& step) {
    // Taken before the return, so that an end step can still switch off ">>".
    more = step.more;
    if (step.what == PreviewStep::What::End) return;
    if (step.what == PreviewStep::What::Shown) {
        origin = step.origin;
        destination = step.result.text;
        function = step.function;
        if (step.result.outcome == EditOutcome::RangeFailure) texts_disabled = true;
    }
    // A skipped cell leaves the texts as they were; both counts show.
    depth = step.depth;
    origin_counted = true;
    destination_counted = true;
}

MasksView masks_view(const ConfigImage& image, int mask, const MaskDisplay& display) {
    MasksView view;
    view.length_entry = mask_length(image, mask);
    view.type_entry = list_index_of_type_cell(image.value(cells::mask_type_cell(mask)));
    const bool defined = view.length_entry > 0;
    view.type_enabled = defined;
    view.add_enabled = defined;
    view.remove_mask_enabled = defined;

    view.origin_text = display.origin;
    view.destination_text = display.destination;
    if (display.origin_counted) view.origin_count = character_count_text(display.origin.size());
    if (display.destination_counted)
        view.destination_count = character_count_text(display.destination.size());
    view.texts_enabled = !display.texts_disabled;

    if (display.function) {
        // The kind's number doubles as the index into the hidden list.
        view.function_entry = static_cast<int>(display.function->kind);
        view.function = FunctionView{function_number_text(display.depth),
                                     function_caption(display.function->kind),
                                     describe_mask_function(*display.function, mask_delay(image))};
        view.modify_enabled = true;
        view.remove_function_enabled = true;
    }
    // Depth 1 is the first function, with none before it.
    view.previous_enabled = display.depth >= 2;
    view.next_enabled = display.more;
    return view;
}

}  // namespace quayline
