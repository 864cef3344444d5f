// Sideways: gameplay and statistics include neither the other, in whichever form.
#  include <statistics/Statistic.h>
