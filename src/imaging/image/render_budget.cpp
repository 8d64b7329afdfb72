#include "imaging/image/render_budget.h"

namespace torvi::imaging {
namespace {
// One render runs on one thread: the library starts no threads of its own, and two
// scanners on two threads each have their own budget.
std::weak_ptr<RenderBudget>& ThreadBudget() {
  thread_local std::weak_ptr<RenderBudget> budget;
  return budget;
}
}  // namespace

bool RenderBudget::Take(BudgetKind kind, std::uint64_t amount) {
  const std::size_t i = Index(kind);
  if (amount > kLimits[i] - spent_[i]) {
    refused_[i] = true;
    ++refusals_;
    return false;
  }
  spent_[i] += amount;
  return true;
}

RenderBudget* RenderBudget::Current() { return ThreadBudget().lock().get(); }

RenderBudget::Scope::Scope() : budget_(ThreadBudget().lock()) {
  if (budget_) return;
  budget_ = std::make_shared<RenderBudget>();
  ThreadBudget() = budget_;
}

bool TakeFromRenderBudget(BudgetKind kind, std::uint64_t amount) {
  RenderBudget* budget = RenderBudget::Current();
  return !budget || budget->Take(kind, amount);
}

}  // namespace torvi::imaging
