#pragma once

class Fields;

/// What an enemy leaves when it is killed, and how that grows with its level.
struct EnemyStat {
  int enemy_drop_exp = 0;
  float enemy_drop_exp_up_perLv = 0;
  int Drop_coppers_Rate = 0;
  float Drop_coppers_Rate_up_perLv = 0;
  int Drop_coppers_count = 0;
  float Drop_coppers_count_up_perLv = 0;

  void Describe(Fields& fields);
  EnemyStat AtLevel(int level) const;
};
