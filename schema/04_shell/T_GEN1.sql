/* The last of the transaction numbers issued; the option form's set-up page moves it to set the next one. */
CREATE GENERATOR T_GEN1;
