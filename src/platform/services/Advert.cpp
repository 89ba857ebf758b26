/*
 * Passes Show() and Destroy() on to the current AdProvider; Show() needs an advert owned by a
 * shared_ptr.
 */
#include "platform/services/Advert.h"

#include "platform/services/AdProvider.h"

namespace kh {

void Advert::Show() { AdProvider::RequestShow(shared_from_this()); }

void Advert::Destroy() {
    if (state_ == State::Destroyed) return;
    state_ = State::Destroyed;
    if (AdProvider* p = AdProvider::Current()) p->Forget(*this);
}

}  // namespace kh
