#pragma once

/// The coin balance: the menu and the shop work on the stored balance; the gameplay manager keeps
/// its own copy of record and uses the same arithmetic on it.
namespace furrow::Coins {

/// The stored balance; 0 when none is stored.
int Balance();
/// a + b, held at the ends of the 32-bit range instead of wrapping.
int SaturatedAdd(int a, long long b);
/// Whether balance pays for price: never for a negative price.
bool Covers(int balance, int price);
/// Adds amount to the stored balance and returns the new balance.
int Add(int amount);
/// Takes price from the stored balance when it covers it and returns true; otherwise changes
/// nothing and returns false.
bool Spend(int price);

}  // namespace furrow::Coins
