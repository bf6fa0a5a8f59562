#pragma once
// PowerUpSubscription: a handler on one of a PowerUpUser's events, held by a component for its
// life: it comes off when the subscription goes (or is replaced), and a holder that has gone
// first is no fault.
//
//   labels_.Subscribe(user.Get(), &PowerUpUser::OnPowerUpAdd, [self = Ref<PowerUpUI>(this)](const IPowerUp& e) { ... });

#include "engine/scene/Ref.h"
#include "kit/PowerUpUser.h"

#include <cstdint>
#include <functional>

namespace nalo {

class PowerUpSubscription {
 public:
  using Event = engine::Signal<const IPowerUp&> PowerUpUser::*;

  PowerUpSubscription() = default;
  PowerUpSubscription(const PowerUpSubscription&) = delete;
  PowerUpSubscription& operator=(const PowerUpSubscription&) = delete;
  ~PowerUpSubscription() { Unsubscribe(); }

  // Nothing when `user` is null.
  void Subscribe(PowerUpUser* user, Event event, std::function<void(const IPowerUp&)> handler) {
    Unsubscribe();
    if (user == nullptr) return;
    user_.Reset(user);
    event_ = event;
    token_ = (user->*event).Add(std::move(handler));
  }
  void Unsubscribe() {
    if (PowerUpUser* user = user_.Get()) (user->*event_).Remove(token_);
    user_ = {};
  }

 private:
  engine::Ref<PowerUpUser> user_;
  Event event_ = nullptr;
  uint64_t token_ = 0;
};

}  // namespace nalo
