// The game's interface speaks Chinese: the runtime picks its interface font by a sample of the
// game's own texts, handed in when the program starts, and sets Latin texts in a Latin font.
#include "platform/text/FontFinder.h"

namespace app {
namespace {

[[maybe_unused]] const bool sampleGiven = [] {
    FontFinder::SetInterfaceSample(
        "还没有保存，就要离开吗？读取本地存档出错重新开始图片已存储到相册当前进度", "zh-cn");
    // The English texts in Noto Sans where fonts-noto-core is installed, otherwise in the
    // Chinese font's own Latin letters.
    FontFinder::SetLatinFamily("Noto Sans");
    return true;
}();

}  // namespace
}  // namespace app
