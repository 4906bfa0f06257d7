#pragma once
// GameTools helpers: feedback mail.

namespace bix {

struct GameToolsMail {
};

}  // namespace bix
