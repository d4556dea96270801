<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<!-- The input page's crossover, gain and polarity and layout panels: their English texts are
     all in QT_English.ts already; texts added to these panels later go here. -->
</TS>
