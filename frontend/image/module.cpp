// The renderer as a loadable module beside formhost: the program loads cairo and its fonts
// only when a picture is asked for, so a date picker starts without them.
#include <type_traits>

#include "frontend/image/pictures.hpp"
#include "frontend/image/release.hpp"
#include "frontend/image/render.hpp"

namespace {

class RenderedPictures final : public image::Pictures {
  public:
    RenderedPictures(int scale, bool designColours)
        : scale_(scale),
          choice_(designColours ? colours::Choice::design : colours::Choice::readable) {}
    ~RenderedPictures() override { image::releaseCaches(); }
    RenderedPictures(const RenderedPictures&) = delete;
    RenderedPictures& operator=(const RenderedPictures&) = delete;

    host::Result<void> render(const host::Window& w, const std::string& file) override {
        return image::renderWindow(w, file, scale_, choice_);
    }

  private:
    int scale_;
    colours::Choice choice_;
};

image::Pictures* openPictures(int scale, bool designColours) {
    return new RenderedPictures(scale, designColours);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) image::Pictures* formhost_pictures(
    int scale, bool designColours) {
    static_assert(std::is_same_v<decltype(&openPictures), image::OpenPictures>);
    return openPictures(scale, designColours);
}
