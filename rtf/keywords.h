// The control words the reader acts on, looked up in a sorted compile-time table.
#pragma once

#include <cstdint>
#include <string_view>

namespace velmora::rtf {

enum class Keyword : std::uint16_t {
    Unknown,
    // document and decoding
    Rtf, Ansi, Mac, Pc, Pca, AnsiCpg, Deff, Uc, U,
    // destinations
    FontTable, ColorTable, StyleSheet, Info, Pict, ShpPict, NonShpPict, Shp, ShpInst, ShpResult, ShpText,
    ShapeProperty, ShapePropertyName, ShapePropertyValue, Object, ObjData, Result, Field, FieldInstruction,
    FieldResult, ListText, PnText, NestTableProps, NoNestTables, UnicodePair, SkippedDestination,
    Header, HeaderL, HeaderR, HeaderF, Footer, FooterL, FooterR, FooterF, FormField, FormFieldItem,
    // list numbering: the list table and overrides, and the older \pn paragraph numbering
    ListTable, List, ListLevel, LevelText, LevelNumbers, ListOverrideTable, ListOverride, Pn, PnTextAfter,
    PnTextBefore, LevelNfc, LevelNfcN, LevelStartAt, LevelFollow, ListId, Ls, Ilvl, PnLvlBody, PnLvlBlt,
    PnLvlCont, PnLvl, PnDec, PnUcLtr, PnLcLtr, PnUcRm, PnLcRm, PnStart, PnF,
    // font table and colour table
    F, FCharset, Cpg, FNil, FRoman, FSwiss, FModern, FScript, FDecor, FTech, Red, Green, Blue,
    // styles
    S, Cs,
    // character formatting
    Plain, B, I, Ul, UlDouble, UlDotted, UlDashed, UlWave, UlThick, UlWords, UlNone, Strike, StrikeDouble,
    Fs, Cf, Cb, Highlight, Super, Sub, NoSuperSub, Up, Dn, Caps, SmallCaps, Hidden, Deleted,
    // paragraph formatting
    Pard, Ql, Qc, Qr, Qj, Qd, Li, Ri, Fi, Sb, Sa, Sl, SlMult, Tx, Tb, Tqr, Tqc, Tqdec, TlDot, TlHyph,
    TlUl, TlTh, TlEq, TlMdot, InTable, Itap, PageBreakBefore, ParaShading, BorderTop, BorderBottom,
    BorderLeft, BorderRight, BorderBox, WidCtlPar, NoWidCtlPar, WidowCtrl,
    // border lines
    BrdrSingle, BrdrThick, BrdrDouble, BrdrDotted, BrdrDashed, BrdrNone, BrdrWidth, BrdrColor, BrdrSpace,
    // tables
    TrowD, TrGaph, TrLeft, TrQl, TrQc, TrQr, TrHdr, TrKeep, TrRh, TrBrdrT, TrBrdrL, TrBrdrB, TrBrdrR, CellX,
    ClMgf, ClMrg, ClVmgf, ClVmrg, ClBrdrT, ClBrdrL, ClBrdrB, ClBrdrR, ClCbPat, ClVertAlT, ClVertAlC,
    ClVertAlB, Cell, NestCell, Row, NestRow, TrPaddL, TrPaddR, TrPaddT, TrPaddB, TrPaddFL, TrPaddFR, TrPaddFT,
    TrPaddFB, ClPadL, ClPadR, ClPadT, ClPadB, ClPadFL, ClPadFR, ClPadFT, ClPadFB,
    // special characters and breaks
    Par, Line, Tab, Page, Sect, Column, EmDash, EnDash, Bullet, LQuote, RQuote, LDblQuote, RDblQuote,
    EmSpace, EnSpace, QmSpace, Zwj, Zwnj, LtrMark, RtlMark, ChFtn, FootnoteDest, ChPgn, FfType, FfRes, FfDefRes,
    // page geometry: the document's, then a section's
    PaperW, PaperH, MargL, MargR, MargT, MargB, Landscape, SectD, PgWSxn, PgHSxn, MargLSxn, MargRSxn,
    MargTSxn, MargBSxn, LndscpSxn, SbkNone, SbkPage, SbkCol, SbkEven, SbkOdd, TitlePg, FacingP, HeaderY, FooterY,
    // pictures
    PngBlip, JpegBlip, EmfBlip, WmetaFile, PicW, PicH, PicWGoal, PicHGoal, PicScaleX, PicScaleY, Bin,
};

struct KeywordInfo {
    Keyword keyword = Keyword::Unknown;
    // True for words that open a destination the reader knows; a \* group whose
    // first word is not one of these is skipped whole.
    bool destination = false;
};

struct WordKey;

// The keyword of a control word; `key` is KeyOf(name), which the lexer
// computes while reading the letters.
KeywordInfo LookupKeyword(std::string_view name, const WordKey& key);
KeywordInfo LookupKeyword(std::string_view name);

}  // namespace velmora::rtf
