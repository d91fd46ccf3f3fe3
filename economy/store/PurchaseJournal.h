#pragma once
// The store's record of purchases that are not credited yet, kept in the profile store
// ("store.purchaseJournal") so that it outlives the process:
//   Requested  a purchase asked of the store, with what it will credit (written before the store
//              is asked, so that a purchase the store delivers at the next start is known)
//   Paid       the store reported it bought (written before the store is told to consume it)
// An entry leaves the journal in the same commit as its credit, and its transaction id joins the
// list of credited ones, so a purchase the store delivers again is never credited twice.
// Writing here never commits; the store commits.
#include <string>
#include <vector>

#include "economy/store/PurchaseCredit.h"
#include "kit/profile/ProfileData.h"

class PurchaseJournal {
 public:
  static constexpr const char* kKey = "store.purchaseJournal";
  // Where a journal that does not read is kept (each one on a line of its own).
  static constexpr const char* kUnreadableKey = "store.purchaseJournal.unreadable";
  // Credited transaction ids kept to recognise a purchase delivered again.
  static constexpr size_t kCreditedKept = 64;

  enum class State { Requested, Paid };
  struct Entry {
    int id = 0;
    State state = State::Requested;
    std::string sku;
    std::string transactionId;  // once paid
    PurchaseCredit credit;
  };

  // Reads the stored journal (an unreadable one is logged, kept aside under kUnreadableKey and
  // read as empty).
  PurchaseJournal();

  const std::vector<Entry>& entries() const { return entries_; }
  // A new Requested entry; its id.
  int Add(const std::string& sku, const PurchaseCredit& credit);
  Entry* Find(int id);
  Entry* FindPaid(const std::string& transactionId);
  // The oldest Requested entry of the product.
  Entry* FirstRequested(const std::string& sku);
  void MarkPaid(int id, const std::string& transactionId);
  void Remove(int id);
  // The entry leaves and its transaction id is remembered as credited.
  void MarkCredited(int id);
  bool WasCredited(const std::string& transactionId) const;

 private:
  void Write();

  StringProfileData stored_{kKey, ""};
  std::vector<Entry> entries_;
  std::vector<std::string> credited_;
  int nextId_ = 1;
};
