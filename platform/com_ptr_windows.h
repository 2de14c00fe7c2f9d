// SPDX-License-Identifier: MIT
#pragma once
// COM objects released when they go out of scope, whatever path is taken.

#include <memory>
#include <unknwn.h>

namespace quorvale {

struct ComRelease {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <class Interface> using ComPtr = std::unique_ptr<Interface, ComRelease>;

} // namespace quorvale
