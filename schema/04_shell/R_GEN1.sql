/* The last of the receipt numbers issued; the option form's set-up page moves it to set the next one. */
CREATE GENERATOR R_GEN1;
