<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="zh_CN">
<context>
    <name>HPFForm</name>
    <message><source>宁克-锐</source><translation>リンクウィッツ</translation></message>
    <message><source>巴特沃斯</source><translation>バターワース</translation></message>
    <message><source>贝塞尔</source><translation>ベッセル</translation></message>
    <message><source>空</source><translation>なし</translation></message>
    <message><source>高通滤波器</source><translation>ハイパス</translation></message>
    <message><source>低通滤波器</source><translation>ローパス</translation></message>
    <message><source>类型</source><translation>タイプ</translation></message>
    <message><source>频率</source><translation>周波数</translation></message>
    <message><source>斜率</source><translation>スロープ</translation></message>
</context>
<context>
    <name>SetLinkDlg</name>
    <message><source>输入联调设置</source><translation>入力リンク設定</translation></message>
    <message><source>输出联调设置</source><translation>出力リンク設定</translation></message>
    <message><source>通道EQ</source><translation>チャンネルEQ</translation></message>
    <message><source>分频器</source><translation>クロスオーバー</translation></message>
    <message><source>通道静音</source><translation>チャンネルミュート</translation></message>
    <message><source>通道相位</source><translation>チャンネル位相</translation></message>
    <message><source>通道音量</source><translation>チャンネル音量</translation></message>
    <message><source>通道延时</source><translation>チャンネルディレイ</translation></message>
    <message><source>请设置需要联调的功能</source><translation>リンクする機能を選んでください</translation></message>
    <message><source>取消</source><translation>キャンセル</translation></message>
    <message><source>确定</source><translation>OK</translation></message>
</context>
</TS>
