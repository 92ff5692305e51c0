// The shaping module: texts in scripts the design's font lacks, or written right to left, laid
// out by Pango. The picture renderer loads it only at the first text that needs it.
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <chrono>
#include <future>
#include <type_traits>

#include "frontend/image/shaping.hpp"

namespace {

// Long enough for Pango's threads on a machine under any load; past it the caches are kept.
constexpr std::chrono::seconds kPangoThreadsEnd{30};

class PangoShaping final : public image::Shaping {
  public:
    double advance(cairo_t* cr, const image::TextOp& op, const std::string& text) override {
        PangoLayout* layout = layoutOf(cr, op, text);
        PangoRectangle ink, logical;
        pango_layout_get_extents(layout, &ink, &logical);
        g_object_unref(layout);
        return double(logical.width) / PANGO_SCALE;
    }

    void show(cairo_t* cr, const image::TextOp& op) override {
        // Pango places the layout's top; its first line's baseline goes on op's.
        PangoLayout* layout = layoutOf(cr, op, op.text);
        cairo_move_to(cr, op.left,
                      op.baseline - double(pango_layout_get_baseline(layout)) / PANGO_SCALE);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    }

    bool release() override {
        if (!fonts_) return true;
        // Each of Pango's threads that matches or sorts fonts holds the font map and lets go of
        // it as its very last step, so the map's end is the sign that none of them touches
        // fontconfig any more; it may come in one of those threads, after this call. The end is
        // told by the data the map holds, which goes only once the map's own clean-up is done.
        auto* ended = new std::promise<void>;
        const std::future<void> end = ended->get_future();
        g_object_set_data_full(G_OBJECT(fonts_), "formhost-end", ended, [](gpointer p) {
            auto* told = static_cast<std::promise<void>*>(p);
            told->set_value();
            delete told;
        });
        pango_fc_font_map_shutdown(PANGO_FC_FONT_MAP(fonts_));
        g_object_unref(fonts_);
        fonts_ = nullptr;
        return end.wait_for(kPangoThreadsEnd) == std::future_status::ready;
    }

  private:
    // A Pango layout of text in op's font, for cr.
    PangoLayout* layoutOf(cairo_t* cr, const image::TextOp& op, const std::string& text) {
        if (!fonts_) fonts_ = pango_cairo_font_map_new();
        PangoContext* context = pango_font_map_create_context(fonts_);
        pango_cairo_update_context(cr, context);
        PangoLayout* layout = pango_layout_new(context);
        g_object_unref(context);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
        cairo_font_options_destroy(options);
        pango_layout_context_changed(layout);
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, op.face.c_str());
        pango_font_description_set_weight(font, op.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_absolute_size(font, op.size * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        pango_layout_set_text(layout, text.c_str(), -1);
        return layout;
    }

    // Pango's fonts for the run, made at the first text (and laid out at once, so Pango's own
    // start of fontconfig has finished by the time they can be released).
    PangoFontMap* fonts_ = nullptr;
};

image::Shaping* openShaping() {
    static PangoShaping shaping;
    return &shaping;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) image::Shaping* formhost_shaping() {
    static_assert(std::is_same_v<decltype(&openShaping), image::OpenShaping>);
    return openShaping();
}
