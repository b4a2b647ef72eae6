-- The game's last runtime ID is taken: no empty runtime object can be made.
function Tester.onRun ( )
	test.eq ( scene.createRuntimeObject ( application.getCurrentUserScene ( ), "" ), nil )
	test.done ( )
end
