#include "scripts/Coins.h"

#include <algorithm>
#include <climits>

#include "platform/PlayerPrefs.h"
#include "scripts/StoredKeys.h"

namespace furrow::Coins {

int Balance() { return PlayerPrefs::GetInt(StoredKeys::kCoin); }

int SaturatedAdd(int a, long long b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

bool Covers(int balance, int price) { return price >= 0 && balance >= price; }

int Add(int amount) {
    const int balance = SaturatedAdd(Balance(), amount);
    PlayerPrefs::SetInt(StoredKeys::kCoin, balance);
    return balance;
}

bool Spend(int price) {
    if (!Covers(Balance(), price)) return false;
    Add(-price);
    return true;
}

}  // namespace furrow::Coins
