#pragma once

/// Single mini-game events posted to the statistics endpoint "/countYang", only while signed in.
class YanCountData {
  public:
    static void adRemoveUse(int level);
    static void adBackUse(int level);
    static void adResetUse(int level);

  private:
    static void post(const char* type, int level);
};
